#include "games/game3.h"

Game3::Game3(Forms& forms) : GameWindow(forms, 3, 735, Points::FollowClock) {}
