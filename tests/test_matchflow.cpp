// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The match: choosing games, scores coming back through LoadKlovo, the end of the
// match with its name prompt, NewGame and ExitKlovo, and every window's close box.
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "tests/support/match.h"
#include "ui/formtimer.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Drives matches through the main window and checks its totals, buttons and labels, and the high
// score table that follows. Each test builds its own Match, so neither a score nor a table entry
// carries over to the next test. A game is either played to its end through play(), or opened with
// choose() and left in mid-game for a menu or close box to act on. The expected rankings build on
// the table's default entries: Pelira 5000, Dovrana 4000, Umesa 3000, Corvine 2000 and Tovimera
// 1000.
class TestMatchFlow : public QObject
{
    Q_OBJECT

private slots:
    // Only the main window is loaded at first; the score table must not be there yet. The game
    // scores already read 0 but stay hidden.
    void startsFresh()
    {
        Match match;
        QCOMPARE(match.forms.loadedNames(), QStringList{"klovo"});
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
        for (int game = 1; game <= 3; ++game) {
            QVERIFY(match.klovo.Selgame(game)->isEnabled());
            QCOMPARE(match.klovo.GameScore(game)->text(), QStringLiteral("0"));
            QVERIFY(match.klovo.GameScore(game)->isHidden());
        }
        QVERIFY(match.klovo.Gameover()->isHidden());
    }

    // The button is disabled once chosen, so a game is played at most once a match.
    void choosingAGame()
    {
        Match match;
        Form& game2 = match.choose(2);
        QVERIFY(!match.klovo.isVisible());
        QVERIFY(game2.isVisible());
        QVERIFY(!match.klovo.Selgame(2)->isEnabled());
        // Twenty ticks run the game's clock out, which brings the main window back without a click
        // in the game.
        for (int tick = 0; tick < 20; ++tick)
            timerOf(&game2, "Timer1")->fire();
        KlovoFixture::settle();
        QVERIFY(match.klovo.isVisible());
        // A disabled button ignores the click, so game2 must not load a second time.
        QTest::mouseClick(match.klovo.Selgame(2), Qt::LeftButton);
        QVERIFY(!match.forms.isLoaded("game2"));
    }

    // The games are played as 3, 2, 1 to show that the order does not matter to the total: 1800,
    // then 1800 + 700 = 2500.
    void scoresAddUp()
    {
        Match match;
        match.play(3, "1800");
        QVERIFY(match.klovo.isVisible());
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("1800"));
        match.play(2, "700");
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("2500"));
        // Neither after the first nor the second game: no "game over", no prompt.
        QVERIFY(match.klovo.Gameover()->isHidden());
        QVERIFY(match.prompt.calls.isEmpty());
        // After the first return the table is loaded, hidden, with its defaults.
        QVERIFY(match.forms.isLoaded("HighScoreTable"));
        QVERIFY(!match.table().isVisible());
        // Played without a score, the game adds nothing and the total stays 2500, yet it counts as
        // the third game and brings up "game over".
        match.play(1);
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("2500"));
        QVERIFY(match.klovo.Gameover()->isVisible());
    }

    // A total must exceed the fifth place's 1000, not just reach it: 500 + 300 + 200 = 1000 asks
    // for no name, 500 + 301 + 200 = 1001 does. The last row gives 12000, well above the default
    // leader's 5000.
    void qualifying_data()
    {
        QTest::addColumn<QString>("score1");
        QTest::addColumn<QString>("score2");
        QTest::addColumn<QString>("score3");
        QTest::addColumn<bool>("asked");
        QTest::newRow("equal to fifth place") << "500"
                                              << "300"
                                              << "200" << false;
        QTest::newRow("one point more") << "500"
                                        << "301"
                                        << "200" << true;
        QTest::newRow("nothing scored") << "0"
                                        << "0"
                                        << "0" << false;
        QTest::newRow("best possible") << "2000"
                                       << "8000"
                                       << "2000" << true;
    }
    void qualifying()
    {
        QFETCH(QString, score1);
        QFETCH(QString, score2);
        QFETCH(QString, score3);
        QFETCH(bool, asked);
        Match match;
        match.play(1, score1);
        match.play(2, score2);
        // The main window, with the final total and "game over", is on screen
        // before the prompt opens, and the table is ranked only afterwards.
        bool mainWindowReady = false;
        // The hook only records what it sees, because a QVERIFY in here would leave the lambda and
        // not the test. The flag starts as false, so a hook that never runs fails the check too.
        match.prompt.whileOpen = [&] {
            mainWindowReady = match.klovo.isVisible() && match.klovo.Gameover()->isVisible() &&
                              match.table().TopName(4)->text() == "Tovimera" &&
                              !match.table().isVisible();
        };
        // The answer must be queued before the third game, as the prompt opens and closes within
        // play(). In the rows that do not qualify it stays unused.
        match.prompt.answers << "Ada";
        match.play(3, score3);
        QCOMPARE(match.prompt.calls.size(), asked ? 1 : 0);
        QCOMPARE(match.table().isVisible(), asked);
        // Without a prompt there is no first call to look at, and first() on an empty list is not
        // allowed.
        if (!asked)
            return;
        const ScriptedPrompt::Call& call = match.prompt.calls.first();
        QCOMPARE(call.message,
                 QStringLiteral("You have achieved a high score. Please type in your name."));
        QCOMPARE(call.title, QStringLiteral("KLOVO"));
        QCOMPARE(call.parent.data(), &match.klovo);
        QVERIFY(mainWindowReady);
        // HighScore shows the player's own total, not the top of the table: with 1001 points it
        // reads 1001 although the leader has 5000.
        QCOMPARE(match.table().HighScore()->text(), match.klovo.TotalScore()->text());
        QVERIFY(match.tableRows().contains("Ada " + match.klovo.TotalScore()->text()));
    }

    // The player cannot decline an entry: Cancel ranks it with an empty name.
    void cancelRanksAnEmptyName()
    {
        Match match;
        match.play(1, "2000");
        match.play(2, "900");
        match.play(3, "1500");
        // 2000 + 900 + 1500 = 4400 lands between 5000 and 4000 and pushes Tovimera's 1000 out. A
        // row is the name, a space and the score, so an empty name leaves the leading space.
        QCOMPARE(match.tableRows(), (QStringList{"Pelira 5000", " 4400", "Dovrana 4000",
                                                 "Umesa 3000", "Corvine 2000"}));
    }

    // NewGame keeps the table, and the next match is measured against it.
    void newMatchKeepsTheTable()
    {
        Match match;
        match.prompt.answers << "first"
                             << "second";
        for (int game = 1; game <= 3; ++game)
            match.play(game, "1000");
        match.trigger(match.klovo, "mnuFileNew");
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
        QVERIFY(match.klovo.Gameover()->isHidden());
        for (int game = 1; game <= 3; ++game)
            QVERIFY(match.klovo.Selgame(game)->isEnabled());
        QVERIFY(match.table().isVisible());
        for (int game = 1; game <= 3; ++game)
            match.play(game, "1000");
        // Equal scores rank in order of arrival: "first" goes below Umesa's 3000 and "second"
        // below "first". The first match pushed out Tovimera, which made Corvine's 2000 the score
        // to beat, and the second match pushed out Corvine.
        QCOMPARE(match.tableRows(), (QStringList{"Pelira 5000", "Dovrana 4000", "Umesa 3000",
                                                 "first 3000", "second 3000"}));
    }

    // New chosen inside a game unloads the very window whose menu was used.
    void newFromAGame()
    {
        Match match;
        match.play(1, "1500");
        // A QPointer turns null when its window is deleted, so the test can ask about the window
        // afterwards without touching a dead object.
        QPointer<Form> game3 = &match.choose(3);
        Match::trigger(*game3, "mnuFileNew");
        QVERIFY(!game3);
        QVERIFY(match.klovo.isVisible());
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
        QCOMPARE(match.klovo.GameScore(1)->text(), QStringLiteral("0"));
        QVERIFY(match.klovo.Selgame(1)->isEnabled() && match.klovo.Selgame(3)->isEnabled());
        // Choosing the game again must give a fresh window, with the full clock and the starting
        // points.
        Form& again = match.choose(3);
        QCOMPARE(labelOf(&again, "Clock")->text(), QStringLiteral("20"));
        QCOMPARE(labelOf(&again, "points")->text(), QStringLiteral("2000"));
    }

    // The menu shortcut only works in the active window, hence the skip on platforms that activate
    // none and the wait before the key is sent.
    void f2StartsANewMatch()
    {
        if (!platformActivatesWindowsOnRequest())
            QSKIP("the platform activates no window for the program: F2 reaches no menu");
        Match match;
        match.play(1, "1500");
        QVERIFY(QTest::qWaitForWindowActive(&match.klovo));
        QTest::keyClick(&match.klovo, Qt::Key_F2);
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
        QVERIFY(match.klovo.Selgame(1)->isEnabled());
    }

    void exit_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("Exit button") << "button";
        QTest::newRow("main window's menu") << "klovo";
        QTest::newRow("a game's menu") << "game";
        QTest::newRow("main window's close box") << "close";
        QTest::newRow("close box of the hidden main window mid-game") << "hidden close";
    }
    // Exit unloads all six windows in order, also with the table and About open.
    void exit()
    {
        QFETCH(QString, from);
        Match match;
        match.play(1);
        match.trigger(match.klovo, "mnuHelpAbout");
        match.trigger(match.klovo, "mnuFileHigh");
        // Only the "close" row keeps the main window on screen. The other rows open game2, which
        // hides it, so the button and the main menu are used on a hidden window, and "hidden
        // close" shares the final else branch with "close".
        Form* game = from == "close" ? nullptr : &match.choose(2);
        // The spies are made after the setup, so windows unloaded earlier do not show up in the
        // order.
        QSignalSpy unloaded(&match.forms, &Forms::unloaded);
        QSignalSpy ended(&match.forms, &Forms::allUnloaded);
        if (from == "button")
            QTest::mouseClick(match.klovo.findChild<QPushButton*>("Exit"), Qt::LeftButton);
        else if (from == "klovo")
            match.trigger(match.klovo, "mnuFileExit");
        else if (from == "game")
            match.trigger(*game, "mnuFileExit");
        else
            match.klovo.close();
        QStringList order;
        for (const QList<QVariant>& signal : unloaded)
            order << signal.first().toString();
        // This is not simply the reverse of loading: game2 was opened last and must go first, but
        // the main window, loaded before the table and About, goes ahead of both.
        QStringList expected{"klovo", "HighScoreTable", "About"};
        if (game)
            expected.prepend("game2");
        QCOMPARE(order, expected);
        QCOMPARE(ended.count(), 1);
        QVERIFY(match.forms.loadedNames().isEmpty());
    }

    // Closing a game window forfeits it: no score, but the match goes on.
    void gameCloseBoxForfeits()
    {
        Match match;
        Form& game2 = match.choose(2);
        // Points are on the label when the box is closed, so a forfeit that still counted them
        // would show 700 and not 0.
        labelOf(&game2, "points")->setText("700");
        game2.close();
        KlovoFixture::settle();
        QVERIFY(!match.forms.isLoaded("game2"));
        QVERIFY(match.klovo.isVisible());
        QCOMPARE(match.klovo.GameScore(2)->text(), QStringLiteral("0"));
        QVERIFY(!match.klovo.Selgame(2)->isEnabled());
    }

    // The last game's forfeit still ends the match, and the total can qualify.
    void lastGameForfeitEndsTheMatch()
    {
        Match match;
        match.play(1, "2000");
        match.play(2, "300");
        // The third game is closed after one tick, with time left, and counts 0: 2000 + 300 =
        // 2300, which still beats the fifth place's 1000 and so opens the prompt.
        Form& game3 = match.choose(3);
        timerOf(&game3, "Timer1")->fire();
        game3.close();
        KlovoFixture::settle();
        QVERIFY(match.klovo.Gameover()->isVisible());
        QCOMPARE(match.prompt.calls.size(), 1);
        QVERIFY(match.table().isVisible());
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("2300"));
    }

    // Closing the table must not lose it: it hides, as its Exit does.
    void tableCloseBoxKeepsEntries()
    {
        Match match;
        match.prompt.answers << "Ada";
        for (int game = 1; game <= 3; ++game)
            match.play(game, "1500");
        QVERIFY(match.table().isVisible());
        match.table().close();
        KlovoFixture::settle();
        QVERIFY(match.forms.isLoaded("HighScoreTable"));
        QVERIFY(!match.table().isVisible());
        match.trigger(match.klovo, "mnuFileHigh");
        QVERIFY(match.table().isVisible());
        // TopName counts from 0. Three times 1500 is 4500, second behind Pelira's 5000, and
        // finding it after reopening shows that the same table came back.
        QCOMPARE(match.table().TopName(1)->text(), QStringLiteral("Ada"));
    }

    // Asking for About twice must reuse the one window. Unlike the score table it is really
    // unloaded when closed, and closing it leaves the main window alone.
    void aboutCloseBoxUnloads()
    {
        Match match;
        match.trigger(match.klovo, "mnuHelpAbout");
        match.trigger(match.klovo, "mnuHelpAbout");
        QCOMPARE(match.forms.loadedNames().count("About"), 1);
        match.forms.get("About").close();
        QVERIFY(!match.forms.isLoaded("About"));
        QVERIFY(match.klovo.isVisible());
    }
};

KLOVO_TEST_MAIN(TestMatchFlow)
#include "test_matchflow.moc"
