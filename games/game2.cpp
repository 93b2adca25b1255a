#include "games/game2.h"

#include "hub/klovo.h"

#include <QLabel>

Game2::Game2(Forms& forms) : GameWindow(forms, 2, 1935, Points::OwnedByGame) {}

void Game2::timeOutPath()
{
    klovo().GameScore(2)->setText(points()->text());
    GameWindow::timeOutPath();
}
