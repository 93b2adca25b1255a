// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The high-score window: its rows, locked fields, keyboard order and Exit.
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/desktop-x11/xdesktop.h"
#include "tests/desktop-x11/xstacking.h"
#include "tests/support/klovotest.h"
#include "tests/support/matchfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// A window manager maps, stacks and focuses the windows when it comes to it, later
// than the program asks. Under one, each step of a flow waits until the manager has
// seen the last as a player's pace would let it: a window shown is managed and
// viewable, one hidden is withdrawn. A flow that hides and shows within one turn of
// the event loop would otherwise race the manager, not test the program. On a bare
// server the program's own stacking is all there is, and the steps run straight on.
bool underWindowManager()
{
    return canReadXStacking() && !windowManagerName().isEmpty();
}

// Long enough for a window manager on a loaded machine; on a bare server Qt's own.
int deskTimeoutMs()
{
    return underWindowManager() ? 30000 : 5000;
}

bool seen(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window, deskTimeoutMs()))
        return false;
    return !underWindowManager() ||
           QTest::qWaitFor([&] { return clientOriginOnX(window).has_value(); }, deskTimeoutMs());
}

bool seenActive(QWidget& window)
{
    return seen(window) && (!platformActivatesWindowsOnRequest() ||
                            QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; },
                                            deskTimeoutMs()));
}

bool goneFromDesktop(const QWidget& window)
{
    if (window.isVisible())
        return false;
    return !underWindowManager() ||
           QTest::qWaitFor([&] { return withdrawnOnX(window); }, deskTimeoutMs());
}

} // namespace

// A window not seen says where the server has it.
#define VERIFY_SEEN(window) QVERIFY2(seen(window), qPrintable(describeOnX(window)))
#define VERIFY_SEEN_ACTIVE(window) QVERIFY2(seenActive(window), qPrintable(describeOnX(window)))

class TestHighScoreWindow : public QObject
{
    Q_OBJECT

private slots:
    // Every place, with its caption and its designed row.
    void rowsAtTheirPlaces_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("score");
        const HighScoreTexts design = designTable();
        for (int row = 0; row < highScorePlaces; ++row)
            QTest::addRow("%d", row) << row << QString::fromLatin1(placeCaptions[row])
                                     << design.names[row] << design.scores[row];
    }
    void rowsAtTheirPlaces()
    {
        QFETCH(int, row);
        QFETCH(QString, rank);
        QFETCH(QString, name);
        QFETCH(QString, score);
        Session fixture;
        auto& table = fixture.window<HighScoreTable>();
        const int top = (720 + 360 * row) / 15;
        auto* rankBox = table.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(row));
        QCOMPARE(rankBox->text(), rank);
        QCOMPARE(rankBox->geometry(), QRect(0, top, 49, 25));
        QCOMPARE(table.TopName(row)->text(), name);
        QCOMPARE(table.TopName(row)->geometry(), QRect(56, top, 97, 25));
        QCOMPARE(table.TopScore(row)->text(), score);
        QCOMPARE(table.TopScore(row)->geometry(), QRect(160, top, 137, 25));
        for (QLineEdit* box : {rankBox, table.TopName(row), table.TopScore(row)})
            QVERIFY(box->isReadOnly());
    }

    // Typing into a locked box changes nothing; the hidden fields are never shown.
    void lockedAgainstTyping()
    {
        Session fixture;
        auto& table = fixture.window<HighScoreTable>();
        table.Show();
        QTest::keyClicks(table.TopScore(lastPlace), "99999");
        QTest::keyClick(table.TopName(0), Qt::Key_Backspace);
        QCOMPARE(table.TopScore(lastPlace)->text(), designTable().scores[lastPlace]);
        QCOMPARE(table.TopName(0)->text(), designTable().names[0]);
        for (const char* hidden : {"HighName", "HighScore", "SpareName", "SpareScore"})
            QVERIFY(!table.findChild<QLineEdit*>(hidden)->isVisible());
    }

    void tabOrder()
    {
        Session fixture;
        auto& table = fixture.window<HighScoreTable>();
        table.Show();
        VERIFY_SEEN(table);
        KLOVO_VERIFY_ACTIVE_OR_SKIP(table);
        // The names, the scores, Exit, the captions, and round to the first name.
        QStringList expected;
        auto column = [&expected](const char* name) {
            for (int row = 0; row < highScorePlaces; ++row)
                expected << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(row);
        };
        column("TopName");
        column("TopScore");
        expected << "Command2";
        column("Text1");
        expected << "TopName(0)";
        QCOMPARE(focusOrderByTab(expected.size()), expected);
    }

    // Exit and Alt+X hide and keep the entries; Escape and Enter do nothing.
    void keysAndExit()
    {
        Session fixture;
        auto& table = fixture.window<HighScoreTable>();
        table.TopName(2)->setText("kept");
        table.Show();
        // Under a window manager, at a player's pace: Exit is clicked on a table that
        // is drawn (mutter 48 never shows again a window withdrawn while it was
        // still framing it), and the table is asked for again once its focus is
        // gone (the platform keeps a window's focus a moment after it goes, and
        // shown again within it, the table is never made active).
        if (underWindowManager())
            VERIFY_SEEN(table);
        QTest::mouseClick(table.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QVERIFY(goneFromDesktop(table));
        if (underWindowManager())
            QVERIFY(QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() != table.windowHandle(); },
                deskTimeoutMs()));
        QVERIFY(fixture.forms.isLoaded("HighScoreTable"));
        QCOMPARE(table.TopName(2)->text(), QStringLiteral("kept"));
        table.Show();
        VERIFY_SEEN(table);
        KLOVO_VERIFY_ACTIVE_OR_SKIP(table);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "no control has the focus");
        QTest::keyClick(focus, Qt::Key_Escape);
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(table.isVisible());
        QTest::keyClick(focus, Qt::Key_X, Qt::AltModifier);
        // A mnemonic presses the button visibly and releases it a moment later.
        QTRY_VERIFY(!table.isVisible());
        QVERIFY(fixture.forms.isLoaded("HighScoreTable"));
        QCOMPARE(table.TopName(2)->text(), QStringLiteral("kept"));
    }

    // However the table is asked for, it comes in front and takes the focus: a
    // table mapped under the main window would let a click meant for its Exit
    // start a game.
    void comesToTheFront_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("File > High Score") << "menu";
        QTest::newRow("File > High Score in a game") << "game menu";
        QTest::newRow("after a new entry") << "entry";
        QTest::newRow("again after Exit and a new match") << "again";
        // Shown again, the table's window exists and is mapped where it was: under
        // the game window unless it is raised.
        QTest::newRow("again in a game, after a game given up") << "again in a game";
    }
    void comesToTheFront()
    {
        QFETCH(QString, route);
        MatchFixture match;
        VERIFY_SEEN(match.klovo);
        HighScoreTable& table = match.table();
        // The game a route leaves running: its own clock ends it in a game's length, and then
        // the table is in front whatever brought it there.
        QPointer<Form> playing;
        if (route == "menu") {
            MatchFixture::trigger(match.klovo, "mnuFileHigh");
        } else if (route == "again in a game") {
            Form& given = match.choose(1);
            VERIFY_SEEN(given);
            given.close();
            VERIFY_SEEN(match.klovo);
            MatchFixture::trigger(match.klovo, "mnuFileHigh");
            VERIFY_SEEN(table);
            QTest::mouseClick(table.findChild<QPushButton*>("Command2"), Qt::LeftButton);
            QVERIFY(goneFromDesktop(table));
            playing = &match.choose(2);
            VERIFY_SEEN(*playing);
            MatchFixture::trigger(*playing, "mnuFileHigh");
        } else if (route == "game menu") {
            playing = &match.choose(1);
            VERIFY_SEEN(*playing);
            MatchFixture::trigger(*playing, "mnuFileHigh");
        } else {
            // While the prompt waits for a name, the player sees the main window back
            // and active; the scripted prompt answers only then, as a typed name would,
            // so that the table comes after that and not within the same turn.
            bool backBeforeThePrompt = false;
            match.prompt.whileOpen = [&] { backBeforeThePrompt = seenActive(match.klovo); };
            match.prompt.answers << "Ann";
            for (int number = 1; number <= Klovo::gameCount; ++number) {
                const std::unique_ptr<GameDriver> game = match.game(number);
                game->open();
                VERIFY_SEEN(game->window());
                game->timeOut(number == 1 ? QString::number(TableDriver::designScore(lastPlace) + 1)
                                          : QStringLiteral("0"));
                if (number < Klovo::gameCount)
                    VERIFY_SEEN(match.klovo);
            }
            QCOMPARE(match.prompt.calls.size(), 1);
            QVERIFY2(backBeforeThePrompt, qPrintable(describeOnX(match.klovo)));
            if (route == "again") {
                VERIFY_SEEN(table);
                QTest::mouseClick(table.findChild<QPushButton*>("Command2"), Qt::LeftButton);
                QVERIFY(goneFromDesktop(table));
                MatchFixture::trigger(match.klovo, "mnuFileNew");
                VERIFY_SEEN(match.klovo);
                MatchFixture::trigger(match.klovo, "mnuFileHigh");
            }
        }
        VERIFY_SEEN(table);
        if (platformActivatesWindowsOnRequest())
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &table, deskTimeoutMs());
        if (canReadXStacking())
            QTRY_VERIFY2_WITH_TIMEOUT(inFrontOnDesktop(table),
                                      "the table is not the top-most window", deskTimeoutMs());
        if (route == "game menu" || route == "again in a game")
            QVERIFY2(playing && playing->isVisible(), "the game was over before the table came");
    }

    // A name is text, never markup, and shows in full from its first character.
    void namesShowAsTyped()
    {
        Session fixture;
        auto& table = fixture.window<HighScoreTable>();
        const QString name = QStringLiteral("<b>bold</b> &x") + QString(300, QChar('w'));
        table.HighName()->setText(name);
        table.HighScore()->setText(QString::number(TableDriver::designScore(0) + 1));
        table.HIGH();
        QCOMPARE(table.TopName(0)->text(), name);
        QCOMPARE(table.TopName(0)->cursorPosition(), 0);
    }
};

KLOVO_TEST_MAIN(TestHighScoreWindow)
#include "test_highscorewindow.moc"
