// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// klovo_layout_read FILE NAME: prints the fact's numbers as the C++ reader reads
// them, for the check that the kit's three readers agree (readers.sh).
#include "tests/outside/kit/layoutfacts.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: klovo_layout_read FILE NAME\n");
        return 2;
    }
    const auto numbers = layoutfacts::read(argv[1], argv[2]);
    if (!numbers) {
        std::fprintf(stderr, "klovo_layout_read: no %s in %s\n", argv[2], argv[1]);
        return 1;
    }
    for (std::size_t k = 0; k < numbers->size(); ++k)
        std::printf(k ? " %d" : "%d", (*numbers)[k]);
    std::printf("\n");
    return 0;
}
