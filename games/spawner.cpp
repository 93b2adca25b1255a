// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/spawner.h"

#include "ui/random.h"

// Draws one placement from a freshly seeded generator; the + 1 turns a zero-based draw into cells
// 1 to 18.
Spawn spawnDraw(RandomSource& random)
{
    random.Randomize();
    Spawn spawn;
    spawn.cell = choiceAmong(random, 18) + 1;
    spawn.pictureIndex = choiceAmong(random, 2);
    return spawn;
}
