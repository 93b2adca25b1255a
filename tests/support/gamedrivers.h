// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "tests/support/gamedriver.h"

#include <deque>

class Game1;
class Game2;
class Game3;
class QPoint;

// The wall: every click on it counts.
class Game1Driver final : public GameDriver
{
public:
    using GameDriver::GameDriver;
    Game1& game() const;
    Aim aim() const override;
    bool hit() override;
    void hitAt(QPoint point);
    // Clicks until the wall has gone: hitsToFinish from the start, before the
    // first tick, for all the points there are.
    int playToItsEnd() override;
};

// The circles: a click counts on a cell that shows the circle.
class Game2Driver final : public GameDriver
{
public:
    using GameDriver::GameDriver;
    Game2& game() const;
    Aim aim() const override;
    // The first cell that shows a circle.
    bool hit() override;
    // The draws that make a Timer2 tick give cell c the picture of Image1(k).
    static std::deque<float> drawsFor(int cell, int pictureIndex);
    // Timer2's tick with those draws.
    void spawn(int cell, int pictureIndex);
    // A real click at the cell, delivered to its window as the platform does.
    void clickCell(int cell);
    // A circle every second and each one hit: a circle's points for each second
    // of the game, handed back at the time-out.
    int playToItsEnd() override;
};

// The ball: a click on it counts.
class Game3Driver final : public GameDriver
{
public:
    using GameDriver::GameDriver;
    Game3& game() const;
    Aim aim() const override;
    bool hit() override;
    // Start draws that keep the ball moving across the field.
    static std::deque<float> movingStart() { return {0.9f, 0.9f, 0.5f, 0.5f}; }
    std::deque<float> playingStart() const override { return movingStart(); }
    // After one second the ball hit hitsToFinish times while it moves: a
    // second's points fewer than at the start.
    int playToItsEnd() override;
};
