// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "scores/ranking.h"

#include "ui/numtext.h"

#include <cstdint>

HighScoreTexts designTable()
{
    HighScoreTexts table;
    table.names = {"Pelira", "Dovrana", "Umesa", "Corvine", "Tovimera"};
    table.scores = {"5000", "4000", "3000", "2000", "1000"};
    table.pendingName = "Name";
    table.pendingScore = "0";
    table.spareName = "Text1";
    table.spareScore = "Text2";
    return table;
}

void rankPendingEntry(HighScoreTexts& table)
{
    table.names[4] = table.pendingName;
    table.scores[4] = table.pendingScore;

    // Ten bottom-to-top passes, far more than five rows need; slot s of SortScore
    // holds row s - 1 and slot 0 repeats row 0, so step 1 compares row 0 with itself.
    for (int pass = 1; pass <= 10; ++pass) {
        for (int j = 5; j >= 1; --j) {
            const int rowBelow = j - 1;
            const int rowAbove = j - 2;
            std::array<std::int16_t, 6> sortScore{};
            sortScore[0] = int16FromText(table.scores[0]);
            for (int slot = 1; slot <= 5; ++slot)
                sortScore[slot] = int16FromText(table.scores[slot - 1]);
            if (sortScore[rowBelow] >= sortScore[j])
                continue;
            table.spareScore = table.scores[rowBelow];
            table.spareName = table.names[rowBelow];
            table.scores[rowBelow] = table.scores[rowAbove];
            table.names[rowBelow] = table.names[rowAbove];
            table.scores[rowAbove] = table.spareScore;
            table.names[rowAbove] = table.spareName;
        }
    }
}
