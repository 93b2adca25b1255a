#include "games/spawner.h"

#include "ui/random.h"

#include <cmath>

Spawn spawnDraw(RandomSource& random)
{
    random.Randomize();
    Spawn spawn;
    // In double, so that the largest draw below 1 still falls on cell 18.
    spawn.cell = static_cast<int>(std::floor(static_cast<double>(random.Rnd()) * 18)) + 1;
    spawn.pictureIndex = static_cast<int>(std::floor(static_cast<double>(random.Rnd()) * 2));
    return spawn;
}
