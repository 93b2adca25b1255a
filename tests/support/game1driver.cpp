// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/countdown.h"
#include "games/game1.h"
#include "games/hitcounter.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/session.h"
#include "ui/picture.h"

#include <QTest>

// Plays Game1 by clicking a fixed point on its wall. playToItsEnd fires no timer, so the full
// pointsAtStart is the expected score; it stops early if the window closes, then settles to let
// pending deletes run.
Game1& Game1Driver::game() const
{
    return static_cast<Game1&>(window());
}

GameDriver::Aim Game1Driver::aim() const
{
    return {{game().wall()}};
}

bool Game1Driver::hit()
{
    hitAt(QPoint(140, 80));
    return true;
}

void Game1Driver::hitAt(QPoint point)
{
    QTest::mouseClick(game().wall(), Qt::LeftButton, {}, point);
}

int Game1Driver::playToItsEnd()
{
    for (int click = 0; click < hitsToFinish && isOpen(); ++click)
        hit();
    Session::settle();
    return pointsAtStart;
}
