// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "scores/ranking.h"
#include "ui/fault.h"
#include "ui/form.h"

#include <array>

class QLineEdit;

// The high-score table, highScorePlaces rows. Its rows are the text of the
// window's locked text boxes; there is no other copy, so the table lives exactly
// as long as the window.
class HighScoreTable : public Form
{
    Q_OBJECT

public:
    explicit HighScoreTable(Forms& forms);

    QLineEdit* TopName(int row) const { return controlAt(m_topName, "TopName", row); }
    QLineEdit* TopScore(int row) const { return controlAt(m_topScore, "TopScore", row); }
    QLineEdit* HighName() const { return m_highName; }
    QLineEdit* HighScore() const { return m_highScore; }

    // Ranks the pending entry (HighName, HighScore) into the table.
    void HIGH();

protected:
    // Closing the window must not lose the table: it only hides, like Exit.
    void closeBox() override { Hide(); }

private:
    HighScoreTexts texts() const;
    void setTexts(const HighScoreTexts& table);
    // Each rank reads as its row: "First place, Pelira, 5000".
    void readRows();

    std::array<QLineEdit*, highScorePlaces> m_rank{};
    std::array<QLineEdit*, highScorePlaces> m_topName{};
    std::array<QLineEdit*, highScorePlaces> m_topScore{};
    QLineEdit* m_highName = nullptr;
    QLineEdit* m_highScore = nullptr;
    QLineEdit* m_spareName = nullptr;
    QLineEdit* m_spareScore = nullptr;
};
