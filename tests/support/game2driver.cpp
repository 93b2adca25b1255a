// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/countdown.h"
#include "games/game2.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/session.h"
#include "ui/formtimer.h"
#include "ui/picture.h"

#include <QTest>

// Plays Game2 by scripting its random draws and firing its timers by hand. Each Timer2 tick takes
// two draws, a cell and a picture, so the draws must be set before the tick.
Game2& Game2Driver::game() const
{
    return static_cast<Game2&>(window());
}

GameDriver::Aim Game2Driver::aim() const
{
    Game2& circles = game();
    auto* circle = circles.findChild<ImageControl*>(QStringLiteral("Image1(0)"));
    Aim cells;
    Aim showing{{}, true};
    for (int n = 1; n <= 18; ++n) {
        PictureBox* cell = circles.cell(n);
        cells.targets << cell;
        // A cell shows the circle when its picture equals that of Image1(0); with none showing,
        // all 18 cells are offered and onlyNow stays unset.
        if (circle && cell->picture() == circle->picture())
            showing.targets << cell;
    }
    return showing.targets.isEmpty() ? cells : showing;
}

bool Game2Driver::hit()
{
    const Aim now = aim();
    if (!now.onlyNow)
        return false;
    QTest::mouseClick(now.targets.first(), Qt::LeftButton);
    return true;
}

std::deque<float> Game2Driver::drawsFor(int cell, int pictureIndex)
{
    // Aims at the middle of the cell's eighteenth, away from rounding at the edges: cell 1 gives
    // 0.5/18, cell 18 gives 17.5/18.
    return {(float(cell) - 1 + 0.5f) / 18.0f, pictureIndex == 0 ? 0.25f : 0.75f};
}

void Game2Driver::spawn(int cell, int pictureIndex)
{
    m_session.random.draws = drawsFor(cell, pictureIndex);
    game().Timer2()->fire();
}

void Game2Driver::clickCell(int cell)
{
    clickAt(game().client(), game().cell(cell)->geometry().center());
}

int Game2Driver::playToItsEnd()
{
    for (int second = 0; second < gameSeconds && isOpen(); ++second) {
        // Cell n gets the circle, is hit, and then gets the cross.
        const int cell = second % 18 + 1;
        const float at = (float(cell - 1) + 0.5f) / 18.0f;
        // Two ticks' worth of draws: the first pair puts up the circle, the second the cross.
        m_session.random.draws = {at, 0.0f, at, 0.9f};
        game().Timer2()->fire();
        QTest::mouseClick(game().cell(cell), Qt::LeftButton);
        game().Timer2()->fire();
        game().Timer1()->fire();
    }
    Session::settle();
    return gameSeconds * Game2::pointsPerCircle;
}
