// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/random.h"

#include <chrono>
#include <cmath>

ClockRandom::ClockRandom()
{
    Randomize();
}

float ClockRandom::Rnd()
{
    return drawFrom24Bits(m_engine() >> 8);
}

int choiceAmong(RandomSource& random, int n)
{
    return static_cast<int>(std::floor(static_cast<double>(random.Rnd()) * n));
}

void ClockRandom::Randomize()
{
    // Nanoseconds: two re-seeds a quarter of a second apart never share a seed.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void ClockRandom::seed(std::uint64_t value)
{
    std::seed_seq sequence{static_cast<std::uint32_t>(value),
                           static_cast<std::uint32_t>(value >> 32)};
    m_engine.seed(sequence);
}
