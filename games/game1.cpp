#include "games/game1.h"

Game1::Game1(Forms& forms) : GameWindow(forms, 1, 615, Points::FollowClock) {}
