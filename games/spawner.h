// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class RandomSource;

// One placement of the circles game: which cell, and which of the two shared
// pictures it is given.
struct Spawn
{
    int cell = 1;         // 1 to 18
    int pictureIndex = 0; // 0 the circle, 1 the cross
};

// Re-seeds, then draws the cell and the picture, in that order.
Spawn spawnDraw(RandomSource& random);
