#pragma once

#include "games/gamewindow.h"

// The circles game.
class Game2 : public GameWindow
{
    Q_OBJECT

public:
    explicit Game2(Forms& forms);

protected:
    void timeOutPath() override;
};
