// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Ranking: the pending entry takes the last place and is ranked into the table.
#include "scores/ranking.h"
#include "tests/support/klovotest.h"
#include "tests/support/tabledriver.h"

#include <algorithm>

namespace {

QStringList rows(const HighScoreTexts& table)
{
    QStringList result;
    for (int row = 0; row < highScorePlaces; ++row)
        result << table.names[row] + ' ' + table.scores[row];
    return result;
}

} // namespace

class TestRanking : public QObject
{
    Q_OBJECT

private slots:
    // Scores are taken relative to the designed rows, so that a table of another
    // size or other scores is held to the same rule.
    void rankFromDefaults_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("place");
        QTest::newRow("first place") << 0 << 1 << 0;
        QTest::newRow("equal to first") << 0 << 0 << 1;
        QTest::newRow("second place") << 1 << 1 << 1;
        QTest::newRow("equal score goes below") << 1 << 0 << 2;
        QTest::newRow("just beats the last") << lastPlace << 1 << lastPlace;
    }
    void rankFromDefaults()
    {
        QFETCH(int, row);
        QFETCH(int, above);
        QFETCH(int, place);
        const QString score = QString::number(TableDriver::designScore(row) + above);
        HighScoreTexts table = designTable();
        table.pendingName = "New";
        table.pendingScore = score;
        rankPendingEntry(table);
        QCOMPARE(rows(table), TableDriver::designRowsWith({"New " + score}, place));
    }

    // Two matches with the same total: the later entry sits directly below the earlier.
    void equalScoresKeepArrivalOrder()
    {
        const int row = highScorePlaces / 2;
        const QString score = designTable().scores[row];
        HighScoreTexts table = designTable();
        for (const char* name : {"first", "second"}) {
            table.pendingName = name;
            table.pendingScore = score;
            rankPendingEntry(table);
        }
        QCOMPARE(rows(table),
                 TableDriver::designRowsWith({"first " + score, "second " + score}, row + 1));
    }

    // The passes sort any order, not only a table that was sorted before: rows
    // rising from 1, the last replaced by an entry equal to the third.
    void sortsAnyOrder()
    {
        HighScoreTexts table;
        QList<std::pair<QString, int>> entries;
        for (int row = 0; row < highScorePlaces; ++row) {
            table.names[row] = QChar(u'a' + row);
            table.scores[row] = QString::number(row + 1);
            entries.append({table.names[row], row + 1});
        }
        table.pendingName = "new";
        table.pendingScore = "3";
        entries.last() = {"new", 3};
        rankPendingEntry(table);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList expected;
        for (const auto& [name, score] : entries)
            expected << name + ' ' + QString::number(score);
        QCOMPARE(rows(table), expected);
    }

    // Scores move as text: what was handed in is what shows; negatives compare signed.
    void scoresStayTextAndCompareSigned()
    {
        HighScoreTexts table = designTable();
        table.scores[lastPlace] = "-5";
        table.pendingName = " odd <b>name</b> ";
        table.pendingScore = "-3";
        rankPendingEntry(table);
        QCOMPARE(table.names[lastPlace], QStringLiteral(" odd <b>name</b> "));
        QCOMPARE(table.scores[lastPlace], QStringLiteral("-3"));
    }
};

KLOVO_TEST_MAIN(TestRanking)
#include "test_ranking.moc"
