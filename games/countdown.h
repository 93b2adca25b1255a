// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

// How long a game lasts: the Clock starts here and Timer1 takes a second a tick.
inline constexpr int gameSeconds = 20;
// The wall and ball games' points are worth this much for each second left.
inline constexpr int pointsPerSecond = 100;
// What those games show as available before their first tick.
inline constexpr int pointsAtStart = gameSeconds * pointsPerSecond;

// The game windows' countdown, one tick of Timer1 a second.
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
