// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/tabledriver.h"

#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/session.h"

#include <QLineEdit>

// Reads the high-score table through the session's forms. rows() reaches each label through
// table(), which loads the window, so a test of whether it is loaded must call isLoaded() first.
HighScoreTable& TableDriver::table() const
{
    return m_session.forms.get<HighScoreTable>();
}

bool TableDriver::isLoaded() const
{
    return m_session.forms.isLoaded(QStringLiteral("HighScoreTable"));
}

QStringList TableDriver::rows() const
{
    QStringList rows;
    for (int row = 0; row < highScorePlaces; ++row)
        rows << table().TopName(row)->text() + ' ' + table().TopScore(row)->text();
    return rows;
}
