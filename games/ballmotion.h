// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class RandomSource;

// The bouncing ball without a window: its top-left corner in twips and the signed
// distance it moves per tick along each axis.
struct BallMotion
{
    // The ball turns back when its corner reaches these, so that it stays on the
    // grey field (the right bound puts its right edge on the field's).
    static constexpr double leftBound = 1320;
    static constexpr double rightBound = 4320;
    static constexpr double topBound = 720;
    static constexpr double bottomBound = 2040;

    double x = 0;
    double y = 0;
    double horizontalStep = 0;
    double verticalStep = 0;

    friend bool operator==(const BallMotion&, const BallMotion&) = default;
};

// A fresh game's ball: re-seeds, then draws the horizontal direction, the vertical
// direction, the column and the row, in that order.
BallMotion ballStart(RandomSource& random);

// One step. The four tests read the place before the move and set the step to
// point back into the field; a step already pointing inward stays as it is.
BallMotion ballTick(BallMotion ball);
