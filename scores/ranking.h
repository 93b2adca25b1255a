// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <array>
#include <QString>

// The texts that make up the high-score table: five rows best first, the pending
// entry that HIGH ranks in, and the spare fields two rows trade places through.
struct HighScoreTexts
{
    std::array<QString, 5> names;
    std::array<QString, 5> scores;
    QString pendingName;
    QString pendingScore;
    QString spareName;
    QString spareScore;
};

// The table as the high-score window is designed: five made-up players, 5000 down
// to 1000, and the hidden fields' design-time texts.
HighScoreTexts designTable();

// Drops the fifth place for the pending entry, then bubbles it up the table.
// Rows trade places only for a strictly greater score, so equal scores keep the
// order in which they arrived. The window's HIGH runs this on its fields.
void rankPendingEntry(HighScoreTexts& table);
