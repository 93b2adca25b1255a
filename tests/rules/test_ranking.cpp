// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Ranking: the pending entry takes the last place and is ranked into the table.
#include "scores/ranking.h"
#include "tests/support/klovotest.h"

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
    void rankFromDefaults_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("second place")
            << "4500"
            << QStringList{"Pelira 5000", "New 4500", "Dovrana 4000", "Umesa 3000", "Corvine 2000"};
        QTest::newRow("equal score goes below")
            << "4000"
            << QStringList{"Pelira 5000", "Dovrana 4000", "New 4000", "Umesa 3000", "Corvine 2000"};
        QTest::newRow("first place")
            << "6000"
            << QStringList{"New 6000", "Pelira 5000", "Dovrana 4000", "Umesa 3000", "Corvine 2000"};
        QTest::newRow("just beats fifth")
            << "1001"
            << QStringList{"Pelira 5000", "Dovrana 4000", "Umesa 3000", "Corvine 2000", "New 1001"};
        QTest::newRow("equal to first")
            << "5000"
            << QStringList{"Pelira 5000", "New 5000", "Dovrana 4000", "Umesa 3000", "Corvine 2000"};
    }
    void rankFromDefaults()
    {
        QFETCH(QString, score);
        QFETCH(QStringList, expected);
        HighScoreTexts table = designTable();
        table.pendingName = "New";
        table.pendingScore = score;
        rankPendingEntry(table);
        QCOMPARE(rows(table), expected);
    }

    // Two matches with the same total: the later entry sits directly below the earlier.
    void equalScoresKeepArrivalOrder()
    {
        HighScoreTexts table = designTable();
        for (const char* name : {"first", "second"}) {
            table.pendingName = name;
            table.pendingScore = "3000";
            rankPendingEntry(table);
        }
        QCOMPARE(rows(table), (QStringList{"Pelira 5000", "Dovrana 4000", "Umesa 3000",
                                           "first 3000", "second 3000"}));
    }

    // Ten passes sort any order, not only a table that was sorted before.
    void sortsAnyOrder()
    {
        HighScoreTexts table;
        table.names = {"a", "b", "c", "d", "e"};
        table.scores = {"1", "2", "3", "4", "5"};
        table.pendingName = "new";
        table.pendingScore = "3";
        rankPendingEntry(table);
        QCOMPARE(rows(table), (QStringList{"d 4", "c 3", "new 3", "b 2", "a 1"}));
    }

    // Scores move as text: what was handed in is what shows; negatives compare signed.
    void scoresStayTextAndCompareSigned()
    {
        HighScoreTexts table = designTable();
        table.scores = {"5000", "4000", "3000", "2000", "-5"};
        table.pendingName = " odd <b>name</b> ";
        table.pendingScore = "-3";
        rankPendingEntry(table);
        QCOMPARE(table.names[lastPlace], QStringLiteral(" odd <b>name</b> "));
        QCOMPARE(table.scores[lastPlace], QStringLiteral("-3"));
    }
};

KLOVO_TEST_MAIN(TestRanking)
#include "test_ranking.moc"
