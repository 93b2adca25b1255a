// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QStringList>

class HighScoreTable;
class Session;

// The high-score table as a player reads it.
class TableDriver
{
public:
    explicit TableDriver(Session& session) : m_session(session) {}

    // Loads it, as touching any of its controls does.
    HighScoreTable& table() const;
    bool isLoaded() const;
    // "name score" for every row, best first.
    QStringList rows() const;

    // The table as designed (scores/ranking.cpp), in the same form.
    static QStringList designRows();
    static int designScore(int row);
    // The place a total takes in the designed table: below every row it does not beat.
    static int designPlaceOf(int total);
    // The designed rows with entries put in at a place, one after the other: the
    // rows below move down and the last ones drop off.
    static QStringList designRowsWith(const QStringList& entries, int place);

private:
    Session& m_session;
};
