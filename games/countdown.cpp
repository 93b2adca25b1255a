// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/countdown.h"

Countdown countdownTick(double clock)
{
    Countdown next;
    next.clock = clock - 1;
    next.points = next.clock * pointsPerSecond;
    next.timedOut = next.clock == 0;
    return next;
}
