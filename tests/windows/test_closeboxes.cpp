// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Every window's close box, in the states a player can reach: a game window
// forfeits its game, the main window ends the program, the table hides and About
// unloads. None of them may leave the player without a window or lose the table.
#include "games/countdown.h"
#include "games/game2.h"
#include "games/hitcounter.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/matchfixture.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"
#include "ui/picture.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// A match whose games can make some progress before they are forfeited.
class ForfeitMatch : public MatchFixture
{
public:
    // Some progress in the game, which a forfeit must throw away. False when the
    // game did not take it.
    [[nodiscard]] bool makeProgress(Form& game)
    {
        timerOf(&game, "Timer1")->fire();
        if (auto* circles = qobject_cast<Game2*>(&game)) {
            random.draws = {0.0f, 0.0f}; // a circle in cell 1, then a hit on it
            circles->Timer2()->fire();
            QTest::mouseClick(circles->cell(1), Qt::LeftButton);
            circles->Timer2()->fire();
            return labelOf(&game, "points")->text() == textFromNumber(Game2::pointsPerCircle);
        }
        const std::unique_ptr<GameDriver> driver = gameDriverOf(*this, game);
        for (int click = 0; click < 5; ++click)
            driver->hit();
        return labelOf(&game, "hits")->text() == textFromNumber(hitsToFinish - 5);
    }
};

} // namespace

class TestCloseBoxes : public QObject
{
    Q_OBJECT

private slots:
    void gameCloseBoxForfeits_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QStringList>("before"); // the games already played, "game score"
        QTest::addColumn<bool>("last");          // and every other game too, scoring nothing
        QTest::addColumn<bool>("asked");
        const int last = TableDriver::designScore(lastPlace);
        auto played = [](int game, int score, int other, int otherScore) {
            return QStringList{QStringLiteral("%1 %2").arg(game).arg(score),
                               QStringLiteral("%1 %2").arg(other).arg(otherScore)};
        };
        QTest::newRow("wall, first game") << 1 << QStringList{} << false << false;
        QTest::newRow("circles, first game") << 2 << QStringList{} << false << false;
        QTest::newRow("ball, first game") << 3 << QStringList{} << false << false;
        QTest::newRow("wall, second game") << 1 << QStringList{"3 1200"} << false << false;
        QTest::newRow("wall, last game, qualifying")
            << 1 << played(2, 600, 3, last + 1 - 600) << true << true;
        QTest::newRow("circles, last game, qualifying")
            << 2 << played(1, last, 3, 100) << true << true;
        QTest::newRow("ball, last game, equal to the last place")
            << 3 << played(1, 400, 2, last - 400) << true << false;
    }
    // A forfeit scores nothing, brings the main window back and the match goes
    // on; the last game's forfeit still ends the match and can earn an entry.
    void gameCloseBoxForfeits()
    {
        QFETCH(int, game);
        QFETCH(QStringList, before);
        QFETCH(bool, last);
        QFETCH(bool, asked);
        ForfeitMatch match;
        int total = 0;
        for (const QString& played : before) {
            match.play(played.section(' ', 0, 0).toInt(), played.section(' ', 1, 1));
            total += played.section(' ', 1, 1).toInt();
        }
        for (int other = 1; last && other <= Klovo::gameCount; ++other) {
            if (other != game && match.klovo.Selgame(other)->isEnabled())
                match.play(other);
        }
        match.prompt.answers << "Quitter";
        QPointer<Form> window = &match.choose(game);
        QVERIFY(match.makeProgress(*window));
        QPointer<FormTimer> timer2 = timerOf(window, "Timer2");
        MainDriver::closeBox(*window);
        QVERIFY(!match.forms.isLoaded(window->objectName()));
        QVERIFY(!timer2 || !timer2->isRunning());
        QVERIFY(match.klovo.isVisible());
        QCOMPARE(match.klovo.GameScore(game)->text(), QStringLiteral("0"));
        QCOMPARE(match.klovo.TotalScore()->text(), QString::number(total));
        QVERIFY(!match.klovo.Selgame(game)->isEnabled());
        QCOMPARE(match.klovo.Gameover()->isVisible(), last);
        QCOMPARE(match.prompt.calls.size(), asked ? 1 : 0);
        QCOMPARE(match.table().isVisible(), asked);
        if (asked) {
            const int place = TableDriver::designPlaceOf(total);
            QCOMPARE(match.table().TopName(place)->text(), QStringLiteral("Quitter"));
            QCOMPARE(match.table().TopScore(place)->text(), QString::number(total));
        }
        Session::settle();
        QVERIFY(!window);
        if (last)
            return;
        // The match goes on with the games not yet played.
        int next = 1;
        while (!match.klovo.Selgame(next)->isEnabled())
            ++next;
        match.play(next, "700");
        QCOMPARE(match.klovo.TotalScore()->text(), QString::number(total + 700));
    }

    // The windows opened over a game stay open when the game is forfeited; their
    // own close boxes leave the game running.
    void sideWindowsAroundAGame()
    {
        ForfeitMatch match;
        match.play(1, "500");
        Form& game = match.choose(3);
        match.trigger(game, "mnuFileHigh");
        match.trigger(game, "mnuHelpAbout");
        MainDriver::closeBox(match.forms.get("About"));
        QVERIFY(!match.forms.isLoaded("About"));
        MainDriver::closeBox(match.table());
        QVERIFY(match.forms.isLoaded("HighScoreTable"));
        QVERIFY(!match.table().isVisible());
        QVERIFY(game.isVisible() && timerOf(&game, "Timer1")->isRunning());
        QVERIFY(!match.klovo.isVisible());

        match.trigger(game, "mnuFileHigh");
        match.trigger(game, "mnuHelpAbout");
        MainDriver::closeBox(game);
        QVERIFY(match.klovo.isVisible());
        QVERIFY(match.table().isVisible() && match.forms.get("About").isVisible());
        QCOMPARE(match.klovo.TotalScore()->text(), QStringLiteral("500"));
        // A close box of the table while it is hidden keeps it too.
        match.table().Hide();
        MainDriver::closeBox(match.table());
        QVERIFY(match.forms.isLoaded("HighScoreTable"));
        QCOMPARE(match.table().TopScore(lastPlace)->text(), designTable().scores[lastPlace]);
    }

    // Closing the table must not lose it: it hides, as its Exit does.
    void tableCloseBoxKeepsEntries()
    {
        MatchFixture match;
        match.prompt.answers << "Ada";
        const int total = TableDriver::designScore(1) + 1;
        match.play(1, QString::number(total / 2));
        match.play(2, QString::number(total - total / 2));
        match.playTheRest();
        QVERIFY(match.table().isVisible());
        MainDriver::closeBox(match.table());
        Session::settle();
        QVERIFY(match.forms.isLoaded("HighScoreTable"));
        QVERIFY(!match.table().isVisible());
        match.trigger(match.klovo, "mnuFileHigh");
        QVERIFY(match.table().isVisible());
        QCOMPARE(match.table().TopName(TableDriver::designPlaceOf(total))->text(),
                 QStringLiteral("Ada"));
    }

    // About holds nothing: its close box unloads it.
    void aboutCloseBoxUnloads()
    {
        MatchFixture match;
        match.trigger(match.klovo, "mnuHelpAbout");
        match.trigger(match.klovo, "mnuHelpAbout");
        QCOMPARE(match.forms.loadedNames().count("About"), 1);
        MainDriver::closeBox(match.forms.get("About"));
        QVERIFY(!match.forms.isLoaded("About"));
        QVERIFY(match.klovo.isVisible());
    }
    void mainCloseBoxEndsTheProgram_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("at the start") << "start";
        QTest::newRow("About open") << "about";
        QTest::newRow("match over, table shown with an entry") << "over";
        QTest::newRow("mid-game, hidden, the ball moving") << "ball";
        QTest::newRow("mid-game, hidden, the game's table open") << "table";
    }
    // From every state the main window's close box unloads every window, the
    // program's end is signalled once and every window object goes.
    void mainCloseBoxEndsTheProgram()
    {
        QFETCH(QString, state);
        ForfeitMatch match;
        if (state == "about")
            match.trigger(match.klovo, "mnuHelpAbout");
        if (state == "over") {
            // Each game its share of a total that earns a place.
            const int share = TableDriver::designScore(lastPlace) / Klovo::gameCount + 1;
            for (int game = 1; game <= Klovo::gameCount; ++game)
                match.play(game, QString::number(share));
            QVERIFY(match.table().isVisible());
        }
        if (state == "ball" || state == "table") {
            match.play(1, "300");
            Form& game = match.choose(state == "ball" ? 3 : 2);
            timerOf(&game, "Timer2")->fire();
            if (state == "table")
                match.trigger(game, "mnuFileHigh");
        }
        QList<QPointer<Form>> windows;
        for (const QString& name : match.forms.loadedNames())
            windows << &match.forms.get(name);
        QSignalSpy ended(&match.forms, &Forms::allUnloaded);
        MainDriver::closeBox(match.klovo);
        QCOMPARE(ended.count(), 1);
        QVERIFY(match.forms.loadedNames().isEmpty());
        for (const QPointer<Form>& window : windows)
            QVERIFY(!window->isVisible());
        // A second close box on a window that is on its way out does nothing.
        for (const QPointer<Form>& window : windows)
            MainDriver::closeBox(*window);
        QCOMPARE(ended.count(), 1);
        QVERIFY(match.forms.loadedNames().isEmpty());
        Session::settle();
        for (const QPointer<Form>& window : windows)
            QVERIFY(window.isNull());
    }

    // While the real name prompt is open no close box acts: the game that opened
    // it is still loaded and must not end a second time, nor the program end
    // under the prompt.
    void closeBoxesWaitForThePrompt()
    {
        Session session;
        session.useRealPromptAndChance();
        Forms& forms = session.forms;
        const MainDriver main(session);
        auto& klovo = main.klovo();
        klovo.Show();
        // Every other game played, for a total that earns a place.
        const int total = TableDriver::designScore(lastPlace) + 1;
        main.leaveOnly(1, {{2, "500"}, {3, QString::number(total - 500)}});
        Form& game1 = main.choose(1);
        QSignalSpy unloaded(&forms, &Forms::unloaded);
        QStringList stillLoaded;
        int prompts = 0;
        DialogAnswer answer([&](QInputDialog& dialog) {
            ++prompts;
            MainDriver::closeBox(game1);
            MainDriver::closeBox(klovo);
            MainDriver::closeBox(TableDriver(session).table());
            stillLoaded = forms.loadedNames();
            dialog.findChild<QLineEdit*>()->setText(QStringLiteral("Patient"));
            dialog.accept();
        });
        gameDriver(session, 1)->seconds(gameSeconds);
        QCOMPARE(prompts, 1);
        stillLoaded.sort();
        QCOMPARE(stillLoaded, (QStringList{"HighScoreTable", "game1", "klovo"}));
        QCOMPARE(unloaded.count(), 1); // game1, once the prompt was answered
        QVERIFY(klovo.isVisible());
        auto& table = forms.get<HighScoreTable>();
        QVERIFY(table.isVisible());
        QCOMPARE(table.TopName(TableDriver::designPlaceOf(total))->text(),
                 QStringLiteral("Patient"));
    }
};

KLOVO_TEST_MAIN(TestCloseBoxes)
#include "test_closeboxes.moc"
