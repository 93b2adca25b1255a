// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/countdown.h"
#include "games/game3.h"
#include "games/hitcounter.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/session.h"
#include "ui/formtimer.h"

#include <QTest>

// Plays the ball game by firing its timers by hand and clicking the ball itself, wherever the last
// tick left it.
Game3& Game3Driver::game() const
{
    return static_cast<Game3&>(window());
}

GameDriver::Aim Game3Driver::aim() const
{
    return {{game().ball()}};
}

bool Game3Driver::hit()
{
    QTest::mouseClick(game().ball(), Qt::LeftButton);
    return true;
}

int Game3Driver::playToItsEnd()
{
    seconds(1);
    for (int click = 0; click < hitsToFinish && isOpen(); ++click) {
        tick();
        hit();
    }
    Session::settle();
    // The one fired second costs pointsPerSecond; the score is worked out, not read from a window
    // that may have closed.
    return pointsAtStart - pointsPerSecond;
}
