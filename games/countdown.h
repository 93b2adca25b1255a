// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

// The game windows' 20-second countdown, one tick of Timer1 a second.
struct Countdown
{
    double clock = 0;
    double points = 0;
    // Only exactly 0 ends a game: a clock that runs on below 0 while the name
    // prompt is open never ends it a second time.
    bool timedOut = false;
};

// The wall and ball games' tick: the points follow the seconds left. The circles
// game uses the clock and the time-out alone.
Countdown countdownTick(double clock);
