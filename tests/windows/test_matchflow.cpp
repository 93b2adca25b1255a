// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The match: choosing games, scores coming back through LoadKlovo, the end of the
// match with its name prompt, NewGame and ExitKlovo. The close boxes have their own
// program, test_closeboxes.
#include "games/countdown.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/matchfixture.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// How long a compositor that activates a side window opened by the test itself
// may take to do so.
constexpr int sideWindowActivationMs = 5000;

class TestMatchFlow : public QObject
{
    Q_OBJECT

private slots:
    void startsFresh()
    {
        MatchFixture match;
        QCOMPARE(match.forms.loadedNames(), QStringList{"klovo"});
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
        for (int game = 1; game <= Klovo::gameCount; ++game) {
            QVERIFY(match.klovo.Selgame(game)->isEnabled());
            QCOMPARE(match.klovo.GameScore(game)->text(), QStringLiteral("0"));
            QVERIFY(match.klovo.GameScore(game)->isHidden());
        }
        QVERIFY(match.klovo.Gameover()->isHidden());
    }

    // The button is disabled once chosen, so a game is played at most once a match.
    void choosingAGame()
    {
        MatchFixture match;
        Form& game2 = match.choose(2);
        QVERIFY(!match.klovo.isVisible());
        QVERIFY(game2.isVisible());
        QVERIFY(!match.klovo.Selgame(2)->isEnabled());
        for (int tick = 0; tick < gameSeconds; ++tick)
            timerOf(&game2, "Timer1")->fire();
        Session::settle();
        QVERIFY(match.klovo.isVisible());
        QTest::mouseClick(match.klovo.Selgame(2), Qt::LeftButton);
        QVERIFY(!match.forms.isLoaded("game2"));
    }

    void focusAfterAGame_data()
    {
        QTest::addColumn<QList<int>>("played");
        QTest::addColumn<QString>("focused"); // "" for no control
        QTest::newRow("GAME 1 played") << QList<int>{1} << "Selgame2";
        QTest::newRow("GAME 2 played") << QList<int>{2} << "Selgame1";
        QTest::newRow("GAME 1 and 2 played") << QList<int>{1, 2} << "Selgame3";
        // 0: F2 in game 3; -1: every game not yet played.
        QTest::newRow("all played") << QList<int>{3, 1, -1} << "";
        QTest::newRow("New from a game") << QList<int>{1, 0} << "Selgame1";
    }
    // Back from a game, the keyboard focus is on the next game to play, never on
    // Exit, where a stray Space or Return would end the program.
    void focusAfterAGame()
    {
        QFETCH(QList<int>, played);
        QFETCH(QString, focused);
        MatchFixture match;
        for (int game : played) {
            if (game == 0)
                MatchFixture::trigger(match.choose(3), "mnuFileNew");
            else if (game == -1)
                match.playTheRest("100");
            else
                match.play(game, "100");
        }
        QWidget* focus = match.klovo.focusWidget();
        QCOMPARE(focus ? focus->objectName() : QString(), focused);
    }

    void scoresAddUp()
    {
        MatchFixture match;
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
        match.playTheRest();
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("2500"));
        QVERIFY(match.klovo.Gameover()->isVisible());
    }

    // Totals against the designed last place, each shared out over three games.
    void qualifying_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("asked");
        const int last = TableDriver::designScore(lastPlace);
        QTest::newRow("equal to the last place") << last << false;
        QTest::newRow("one point more") << last + 1 << true;
        QTest::newRow("nothing scored") << 0 << false;
        QTest::newRow("far above it") << last + pointsAtStart << true;
    }
    void qualifying()
    {
        QFETCH(int, total);
        QFETCH(bool, asked);
        const int score1 = total / 2;
        const int score3 = total / 5;
        MatchFixture match;
        match.play(1, QString::number(score1));
        match.play(2, QString::number(total - score1 - score3));
        // The main window, with the final total and "game over", is on screen
        // before the prompt opens, and the table is ranked only afterwards.
        bool mainWindowReady = false;
        match.prompt.whileOpen = [&] {
            mainWindowReady =
                match.klovo.isVisible() && match.klovo.Gameover()->isVisible() &&
                match.table().TopName(lastPlace)->text() == designTable().names[lastPlace] &&
                !match.table().isVisible();
        };
        match.prompt.answers << "Ada";
        match.play(3, QString::number(score3));
        match.playTheRest();
        QCOMPARE(match.prompt.calls.size(), asked ? 1 : 0);
        QCOMPARE(match.table().isVisible(), asked);
        if (!asked)
            return;
        const ScriptedPrompt::Call& call = match.prompt.calls.first();
        QCOMPARE(call.message,
                 QStringLiteral("You have achieved a high score. Please type in your name."));
        QCOMPARE(call.title, QStringLiteral("KLOVO"));
        QCOMPARE(call.parent.data(), &match.klovo);
        QVERIFY(mainWindowReady);
        QCOMPARE(match.table().HighScore()->text(), match.klovo.TotalScore()->text());
        QVERIFY(match.tableRows().contains("Ada " + match.klovo.TotalScore()->text()));
    }

    // The player cannot decline an entry: Cancel ranks it with an empty name.
    void cancelRanksAnEmptyName()
    {
        MatchFixture match;
        const int total = TableDriver::designScore(1) + 1;
        match.play(1, QString::number(total - 900));
        match.play(2, "900");
        match.playTheRest();
        QCOMPARE(match.tableRows(), TableDriver::designRowsWith({" " + QString::number(total)}, 1));
    }

    // NewGame keeps the table, and the next match is measured against it.
    void newMatchKeepsTheTable()
    {
        MatchFixture match;
        match.prompt.answers << "first"
                             << "second";
        // Two matches, each with the total of a designed row in the table's middle.
        const int row = highScorePlaces / 2;
        const int total = TableDriver::designScore(row);
        match.play(1, QString::number(total / 2));
        match.play(2, QString::number(total - total / 2));
        match.playTheRest();
        match.trigger(match.klovo, "mnuFileNew");
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
        QVERIFY(match.klovo.Gameover()->isHidden());
        for (int game = 1; game <= Klovo::gameCount; ++game)
            QVERIFY(match.klovo.Selgame(game)->isEnabled());
        QVERIFY(match.table().isVisible());
        match.play(1, QString::number(total / 2));
        match.play(2, QString::number(total - total / 2));
        match.playTheRest();
        const QString score = QString::number(total);
        QCOMPARE(match.tableRows(),
                 TableDriver::designRowsWith({"first " + score, "second " + score}, row + 1));
    }

    // New chosen inside a game unloads the very window whose menu was used.
    void newFromAGame()
    {
        MatchFixture match;
        match.play(1, "1500");
        QPointer<Form> game3 = &match.choose(3);
        MatchFixture::trigger(*game3, "mnuFileNew");
        QVERIFY(!game3);
        QVERIFY(match.klovo.isVisible());
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
        QCOMPARE(match.klovo.GameScore(1)->text(), QStringLiteral("0"));
        QVERIFY(match.klovo.Selgame(1)->isEnabled() && match.klovo.Selgame(3)->isEnabled());
        Form& again = match.choose(3);
        QCOMPARE(labelOf(&again, "Clock")->text(), textFromNumber(gameSeconds));
        QCOMPARE(labelOf(&again, "points")->text(), textFromNumber(pointsAtStart));
    }

    void menuKeys_data()
    {
        QTest::addColumn<int>("window"); // 0 the main window, k game k, -1 About, -2 the table
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("does"); // "new", "quit" or "nothing"
        const QKeySequence f2(Qt::Key_F2);
        const QKeySequence ctrlN(Qt::CTRL | Qt::Key_N);
        const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
        QTest::newRow("F2, main window") << 0 << f2 << "new";
        QTest::newRow("Ctrl+N, main window") << 0 << ctrlN << "new";
        QTest::newRow("Ctrl+Q, main window") << 0 << ctrlQ << "quit";
        QTest::newRow("F2, in a game") << 3 << f2 << "new";
        QTest::newRow("Ctrl+N, in a game") << 3 << ctrlN << "new";
        QTest::newRow("Ctrl+Q, in a game") << 2 << ctrlQ << "quit";
        // The windows without a menu bar have none of its keys.
        QTest::newRow("F2, About") << -1 << f2 << "nothing";
        QTest::newRow("Ctrl+N, About") << -1 << ctrlN << "nothing";
        QTest::newRow("Ctrl+Q, About") << -1 << ctrlQ << "nothing";
        QTest::newRow("F2, high-score table") << -2 << f2 << "nothing";
        QTest::newRow("Ctrl+N, high-score table") << -2 << ctrlN << "nothing";
        QTest::newRow("Ctrl+Q, high-score table") << -2 << ctrlQ << "nothing";
    }
    // F2 and the desktop's Ctrl+N start a new match and Ctrl+Q quits, from every
    // window with a menu bar; the menus still show F2 alone. About and the table
    // have no menu bar, and the keys do nothing there.
    void menuKeys()
    {
        QFETCH(int, window);
        QFETCH(QKeySequence, key);
        QFETCH(QString, does);
        MatchFixture match;
        match.play(1, "1500");
        Form* target = nullptr;
        if (window == -1) {
            match.trigger(match.klovo, "mnuHelpAbout");
            target = &match.forms.get(QStringLiteral("About"));
        } else if (window == -2) {
            match.trigger(match.klovo, "mnuFileHigh");
            target = &match.table();
        } else {
            target = window == 0 ? static_cast<Form*>(&match.klovo) : &match.choose(window);
            QCOMPARE(target->findChild<QAction*>("mnuFileNew")->shortcuts(),
                     QList<QKeySequence>{QKeySequence(Qt::Key_F2)});
            QVERIFY(target->findChild<QAction*>("mnuFileExit")->shortcuts().isEmpty());
        }
        target->activateWindow();
        // A side window the test opens itself comes with no player's input, and
        // a compositor may keep the focus from it (mutter on Debian unstable).
        // One that gives it does so at once: past a few seconds it will not, and
        // the full deadline would only hold the run up.
        if (window < 0 && QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
            !QTest::qWaitFor([&] { return QApplication::activeWindow() == target->window(); },
                             sideWindowActivationMs))
            QSKIP("the compositor does not activate a window opened without a player's input");
        KLOVO_VERIFY_ACTIVE_OR_SKIP(*target);
        QSignalSpy ended(&match.forms, &Forms::allUnloaded);
        QTest::keySequence(target, key);
        QCOMPARE(ended.count(), does == "quit" ? 1 : 0);
        if (does == "quit")
            return;
        QVERIFY(match.klovo.isVisible());
        QCOMPARE(match.forms.isLoaded("game3"), false);
        if (does == "new") {
            QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("0"));
            QVERIFY(match.klovo.Selgame(1)->isEnabled());
            return;
        }
        QVERIFY(target->isVisible());
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("1500"));
        QVERIFY(!match.klovo.Selgame(1)->isEnabled());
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
        MatchFixture match;
        match.play(1);
        match.trigger(match.klovo, "mnuHelpAbout");
        match.trigger(match.klovo, "mnuFileHigh");
        Form* game = from == "close" ? nullptr : &match.choose(2);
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
        QStringList expected{"klovo", "HighScoreTable", "About"};
        if (game)
            expected.prepend("game2");
        QCOMPARE(order, expected);
        QCOMPARE(ended.count(), 1);
        QVERIFY(match.forms.loadedNames().isEmpty());
    }
};

KLOVO_TEST_MAIN(TestMatchFlow)
#include "test_matchflow.moc"
