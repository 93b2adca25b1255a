// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <array>
#include <QString>

// The table's places, rows 0 to lastPlace, best first. The window's controls are
// still named by row: TopScore(lastPlace) is TopScore(highScorePlaces - 1).
inline constexpr int highScorePlaces = 5;
// The place a new entry must beat, and the one it takes before it bubbles up.
inline constexpr int lastPlace = highScorePlaces - 1;
// Each place's caption, beside its row; a place with none does not build.
inline constexpr auto placeCaptions =
    std::to_array({"First", "Second", "Third", "Fourth", "Fifth"});
static_assert(placeCaptions.size() == highScorePlaces, "a caption for every place");

// The texts that make up the high-score table: its rows best first, the pending
// entry that HIGH ranks in, and the spare fields two rows trade places through.
struct HighScoreTexts
{
    std::array<QString, highScorePlaces> names;
    std::array<QString, highScorePlaces> scores;
    QString pendingName;
    QString pendingScore;
    QString spareName;
    QString spareScore;
};

// The table as the high-score window is designed: a made-up player a place, and
// the hidden fields' design-time texts.
HighScoreTexts designTable();

// Drops the last place for the pending entry, then bubbles it up the table.
// Rows trade places only for a strictly greater score, so equal scores keep the
// order in which they arrived. The window's HIGH runs this on its fields.
void rankPendingEntry(HighScoreTexts& table);
