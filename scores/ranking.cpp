// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "scores/ranking.h"

#include "ui/numtext.h"

#include <algorithm>
#include <cstdint>

HighScoreTexts designTable()
{
    // Five made-up players, 5000 down to 1000; a place with no design row does not build.
    constexpr auto names = std::to_array({"Pelira", "Dovrana", "Umesa", "Corvine", "Tovimera"});
    constexpr auto scores = std::to_array({"5000", "4000", "3000", "2000", "1000"});
    static_assert(names.size() == highScorePlaces && scores.size() == highScorePlaces,
                  "a design row for every place");
    HighScoreTexts table;
    std::copy(names.begin(), names.end(), table.names.begin());
    std::copy(scores.begin(), scores.end(), table.scores.begin());
    table.pendingName = "Name";
    table.pendingScore = "0";
    table.spareName = "Text1";
    table.spareScore = "Text2";
    return table;
}

void rankPendingEntry(HighScoreTexts& table)
{
    table.names[lastPlace] = table.pendingName;
    table.scores[lastPlace] = table.pendingScore;

    // Twice as many bottom-to-top passes as places, far more than the rows need; slot
    // s of SortScore holds row s - 1 and slot 0 repeats row 0, so step 1 compares row
    // 0 with itself.
    for (int pass = 1; pass <= 2 * highScorePlaces; ++pass) {
        for (int j = highScorePlaces; j >= 1; --j) {
            const int rowBelow = j - 1;
            const int rowAbove = j - 2;
            std::array<std::int16_t, highScorePlaces + 1> sortScore{};
            sortScore[0] = int16FromText(table.scores[0]);
            for (int slot = 1; slot <= highScorePlaces; ++slot)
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
