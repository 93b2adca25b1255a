// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/tabledriver.h"

#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/session.h"
#include "ui/numtext.h"

#include <QLineEdit>

// Gives the high-score table as "name score" rows from two sources: the labels of the loaded
// window, and designTable(), which needs no window. Both use the same form, so the lists can be
// compared directly.
HighScoreTable& TableDriver::table() const
{
    return m_session.forms.get<HighScoreTable>();
}

bool TableDriver::isLoaded() const
{
    return m_session.forms.isLoaded(QStringLiteral("HighScoreTable"));
}

QStringList TableDriver::designRows()
{
    const HighScoreTexts design = designTable();
    QStringList rows;
    for (int row = 0; row < highScorePlaces; ++row)
        rows << design.names[row] + ' ' + design.scores[row];
    return rows;
}

int TableDriver::designScore(int row)
{
    return int16FromText(designTable().scores[row]);
}

int TableDriver::designPlaceOf(int total)
{
    int place = 0;
    // A tie goes below its equal: against 50, 40, 30 a total of 40 takes place 2, counted from 0.
    while (place < highScorePlaces && designScore(place) >= total)
        ++place;
    return place;
}

QStringList TableDriver::designRowsWith(const QStringList& entries, int place)
{
    QStringList rows = designRows();
    // Adding k keeps the entries in their given order; an entry put in at highScorePlaces is cut
    // again below.
    for (qsizetype k = 0; k < entries.size(); ++k)
        rows.insert(place + k, entries.at(k));
    return rows.first(highScorePlaces);
}

QStringList TableDriver::rows() const
{
    QStringList rows;
    for (int row = 0; row < highScorePlaces; ++row)
        rows << table().TopName(row)->text() + ' ' + table().TopScore(row)->text();
    return rows;
}
