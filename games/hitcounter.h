// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

// The hits the wall and ball games ask for, counted down to 0.
inline constexpr int hitsToFinish = 20;

// The clicks still needed in the wall and ball games.
struct HitCounter
{
    double hits = 0;
    bool finished = false;
};

// One click on the target; the click that leaves exactly 0 finishes the game.
HitCounter hitTaken(double hits);
