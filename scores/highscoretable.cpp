// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "scores/highscoretable.h"

#include "scores/ranking.h"
#include "ui/accessibility.h"
#include "ui/controls.h"

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Rows start at 720 twips and are 360 apart, so row 4 is at 720 + 4 * 360 = 2160. The boxes are
// 375 high, which gives the overlap of 15.
int rowTop(int row)
{
    return 720 + 360 * row;
}

// The design has room for six rows above Exit and the hidden fields; each place
// past the sixth moves them, and the window's bottom edge, a row further down.
constexpr int roomyPlaces = 6;
constexpr int belowTheRows = 360 * std::max(0, highScorePlaces - roomyPlaces);

} // namespace

HighScoreTable::HighScoreTable(Forms& forms)
    : Form(forms, QStringLiteral("Klovo-High Scores"), 4680, 3975 + belowTheRows)
{
    QWidget* area = client();
    const HighScoreTexts design = designTable();
    addLabel(area, "Label1", "High Score Table", {1093, 240, 2295, 375});
    // Each row overlaps the one above by a pixel; the lower row lies in front.
    for (int row = 0; row < highScorePlaces; ++row) {
        m_rank[row] = addTextBox(area, indexedName("Text1", row), placeCaptions[row],
                                 {0, rowTop(row), 735, 375}, true);
        m_topName[row] = addTextBox(area, indexedName("TopName", row), design.names[row],
                                    {840, rowTop(row), 1455, 375}, true);
        m_topScore[row] = addTextBox(area, indexedName("TopScore", row), design.scores[row],
                                     {2400, rowTop(row), 2055, 375}, true);
        // A screen reader says which place a field belongs to, then its text. The
        // rank reads as the whole row, with the rest of the window as it opens.
        const QString place = QStringLiteral("%1 place").arg(QLatin1String(placeCaptions[row]));
        readAsLine(m_rank[row]);
        m_topName[row]->setAccessibleName(place + QStringLiteral(" name"));
        m_topScore[row]->setAccessibleName(place + QStringLiteral(" score"));
    }
    auto* command2 = addButton(area, "Command2", "E&xit", {3600, 3000 + belowTheRows, 855, 735});

    // Storage for the pending entry and for two rows trading places; never shown.
    const int hiddenTop = 3120 + belowTheRows;
    m_highName =
        addTextBox(area, "HighName", design.pendingName, {600, hiddenTop, 1215, 285}, false);
    m_highScore =
        addTextBox(area, "HighScore", design.pendingScore, {1800, hiddenTop, 855, 285}, false);
    m_spareName = addTextBox(area, "SpareName", design.spareName, {4320, 240, 1455, 375}, false);
    m_spareScore = addTextBox(area, "SpareScore", design.spareScore, {4320, 720, 1455, 375}, false);
    for (QLineEdit* hidden : {m_highName, m_highScore, m_spareName, m_spareScore})
        hidden->hide();

    QWidget* previous = m_topName[0];
    auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (int row = 1; row < highScorePlaces; ++row)
        chain(m_topName[row]);
    for (QLineEdit* score : m_topScore)
        chain(score);
    chain(command2);
    for (QLineEdit* rank : m_rank)
        chain(rank);
    m_topName[0]->setFocus();

    connect(command2, &QPushButton::clicked, this, &Form::Hide);
    readAsDialog(this);
    readRows();
}

void HighScoreTable::readRows()
{
    for (int row = 0; row < highScorePlaces; ++row) {
        m_rank[row]->setAccessibleName(QStringLiteral("%1 place, %2, %3")
                                           .arg(QLatin1String(placeCaptions[row]),
                                                m_topName[row]->text(), m_topScore[row]->text()));
    }
}

// HighName and HighScore must be filled first. The entry replaces the last row whatever its score,
// so the caller has to check beforehand that it beats that row.
void HighScoreTable::HIGH()
{
    HighScoreTexts table = texts();
    rankPendingEntry(table);
    setTexts(table);
}

HighScoreTexts HighScoreTable::texts() const
{
    HighScoreTexts table;
    for (int row = 0; row < highScorePlaces; ++row) {
        table.names[row] = m_topName[row]->text();
        table.scores[row] = m_topScore[row]->text();
    }
    table.pendingName = m_highName->text();
    table.pendingScore = m_highScore->text();
    table.spareName = m_spareName->text();
    table.spareScore = m_spareScore->text();
    return table;
}

void HighScoreTable::setTexts(const HighScoreTexts& table)
{
    for (int row = 0; row < highScorePlaces; ++row) {
        m_topName[row]->setText(table.names[row]);
        m_topName[row]->setCursorPosition(0);
        m_topScore[row]->setText(table.scores[row]);
        m_topScore[row]->setCursorPosition(0);
    }
    m_spareName->setText(table.spareName);
    m_spareScore->setText(table.spareScore);
    readRows();
}
