// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <cstdint>
#include <random>

// The games' source of chance: uniform draws in [0, 1) and re-seeding from the
// clock. Owned by the forms layer so that tests can script every draw.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // A uniform draw with 0 <= r < 1; never 1.0, so floor(r * n) stays below n.
    virtual float Rnd() = 0;
    virtual void Randomize() = 0;
};

// 24 random bits fill a float's mantissa exactly, so the largest draw is 1 - 2^-24.
constexpr float drawFrom24Bits(std::uint32_t bits)
{
    return static_cast<float>(bits & 0xffffffu) * (1.0f / 16777216.0f);
}

// A choice among n: floor(r * n) for the next draw, from 0 to n - 1. Worked out in
// double, so that the largest draw below 1 still stays below n.
int choiceAmong(RandomSource& random, int n);

class ClockRandom final : public RandomSource
{
public:
    ClockRandom();

    float Rnd() override;
    void Randomize() override;

    // Re-seeding from a given value, so that the draws after a seed can be compared.
    void seed(std::uint64_t value);

private:
    std::mt19937 m_engine;
};
