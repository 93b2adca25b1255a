// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/ballmotion.h"

#include "ui/random.h"

// Neither function keeps state: the caller holds the ball between ticks and passes the last result
// back in, and only the start draws on the random source.
BallMotion ballStart(RandomSource& random)
{
    random.Randomize();
    BallMotion ball;
    ball.horizontalStep = choiceAmong(random, 2) == 1 ? 10 : -10;
    ball.verticalStep = choiceAmong(random, 2) == 1 ? 40 : -40;
    // A 20-twip grid: 150 columns from 1320 to 4300, 66 rows from 720 to 2020.
    ball.x = choiceAmong(random, 150) * 20 + BallMotion::leftBound;
    ball.y = choiceAmong(random, 66) * 20 + BallMotion::topBound;
    return ball;
}

BallMotion ballTick(BallMotion ball)
{
    if (ball.x >= BallMotion::rightBound)
        ball.horizontalStep = -10;
    if (ball.x <= BallMotion::leftBound)
        ball.horizontalStep = 10;
    // Equality would not do here: from y 2020 a step of 40 lands on 2060, past the bound of 2040
    // without ever touching it.
    if (ball.y >= BallMotion::bottomBound)
        ball.verticalStep = -40;
    if (ball.y <= BallMotion::topBound)
        ball.verticalStep = 40;
    ball.x += ball.horizontalStep;
    ball.y += ball.verticalStep;
    return ball;
}
