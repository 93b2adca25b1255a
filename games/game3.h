#pragma once

#include "games/gamewindow.h"

// The bouncing-ball game.
class Game3 : public GameWindow
{
    Q_OBJECT

public:
    explicit Game3(Forms& forms);
};
