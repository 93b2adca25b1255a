#pragma once

#include "games/gamewindow.h"

// The wall game.
class Game1 : public GameWindow
{
    Q_OBJECT

public:
    explicit Game1(Forms& forms);
};
