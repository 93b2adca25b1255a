// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The frame the games share: the countdown, the time-out path and the
// ticks that go on under the name prompt.
#include "games/catalogue.h"
#include "games/countdown.h"
#include "games/game2.h"
#include "hub/klovo.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/shownwindows.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"
#include "ui/picture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

Scoring scoringOf(int game)
{
    return matchGames.at(std::size_t(game - 1)).scoring;
}

// Each game sizes its points label itself (GameDesign): the designed games' widths
// in pixels. Another game's own test pins its width.
int pointsWidth(const QLabel* points)
{
    static const QHash<QString, int> designed = {{"game1", 41}, {"game2", 129}, {"game3", 49}};
    return designed.value(points->window()->objectName(), points->width());
}

} // namespace

class TestGameFrame : public QObject
{
    Q_OBJECT

private slots:
    // The wall, a circle's cell and the ball take a click anywhere in their box,
    // the border's pixels included; a cell's border pixel shared with the next
    // cell belongs to the one in front, so the cells are tried at their outer corners.
    void theWholeBoxTakesTheClick_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("corner"); // "tl", "tr", "bl", "br", or an edge's middle
        for (const char* corner : {"tl", "tr", "bl", "br", "top", "left", "right", "bottom"}) {
            QTest::addRow("wall, %s", corner) << 1 << "wall" << corner;
            QTest::addRow("ball, %s", corner) << 3 << "ball" << corner;
        }
        QTest::newRow("first cell, tl") << 2 << "Picture1"
                                        << "tl";
        QTest::newRow("first cell, top") << 2 << "Picture1"
                                         << "top";
        QTest::newRow("first cell, left") << 2 << "Picture1"
                                          << "left";
        QTest::newRow("last cell, br") << 2 << "Picture18"
                                       << "br";
        QTest::newRow("last cell, bottom") << 2 << "Picture18"
                                           << "bottom";
        QTest::newRow("last cell, right") << 2 << "Picture18"
                                          << "right";
    }
    void theWholeBoxTakesTheClick()
    {
        QFETCH(int, game);
        QFETCH(QString, control);
        QFETCH(QString, corner);
        Session fixture;
        fixture.random.draws = {0.7f, 0.7f, 0.5f, 0.5f}; // the ball's start, mid-field
        Klovo& klovo = fixture.window<Klovo>();
        klovo.Show();
        Form& window = MainDriver(fixture).choose(game);
        timerOf(&window, "Timer1")->setInterval(0);
        if (FormTimer* timer2 = timerOf(&window, "Timer2"))
            timer2->setInterval(0);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* box = window.findChild<QWidget*>(control);
        QVERIFY(box);
        const bool countsUp = scoringOf(game) == Scoring::CountOwnPoints;
        if (auto* circles = qobject_cast<Game2*>(&window)) {
            // A tick that puts the circle in this cell.
            Game2Driver(fixture, game).spawn(control.mid(7).toInt(), 0);
            QVERIFY(circles->cell(control.mid(7).toInt())->picture() ==
                    circles->Image1(0)->picture());
        }
        const QRect all = box->rect();
        const QPoint spot = corner == "tl"      ? all.topLeft()
                            : corner == "tr"    ? all.topRight()
                            : corner == "bl"    ? all.bottomLeft()
                            : corner == "br"    ? all.bottomRight()
                            : corner == "top"   ? QPoint(all.center().x(), all.top())
                            : corner == "left"  ? QPoint(all.left(), all.center().y())
                            : corner == "right" ? QPoint(all.right(), all.center().y())
                                                : QPoint(all.center().x(), all.bottom());
        QLabel* hits = labelOf(&window, "hits");
        const QString before = hits->text();
        clickAt(box->parentWidget(), box->mapToParent(spot));
        QCOMPARE(hits->text(), QString::number(before.toInt() + (countsUp ? 1 : -1)));
    }

    void countdownRule_data()
    {
        QTest::addColumn<double>("clock");
        QTest::addColumn<double>("after");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("timedOut");
        const double start = gameSeconds;
        const double second = pointsPerSecond;
        QTest::newRow("first tick") << start << start - 1 << (start - 1) * second << false;
        QTest::newRow("last second") << 2.0 << 1.0 << second << false;
        QTest::newRow("last tick") << 1.0 << 0.0 << 0.0 << true;
        QTest::newRow("below zero never ends again") << 0.0 << -1.0 << -second << false;
    }
    void countdownRule()
    {
        QFETCH(double, clock);
        QFETCH(double, after);
        QFETCH(double, points);
        QFETCH(bool, timedOut);
        const Countdown next = countdownTick(clock);
        QCOMPARE(next.clock, after);
        QCOMPARE(next.points, points);
        QCOMPARE(next.timedOut, timedOut);
    }

    void countdownToTheTimeOutScoresOnlyTheCircles_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("points");
        for (int k = 1; k <= matchGameCount; ++k) {
            const bool racing = scoringOf(k) == Scoring::RaceTheClock;
            QTest::newRow(matchGames[std::size_t(k - 1)].window)
                << k << textFromNumber(racing ? pointsAtStart : 0);
        }
    }
    // A game's length of ticks count down to the time-out; the window goes, the
    // main window comes back, and only a game that counts its own points (the
    // circles) writes them as the score.
    void countdownToTheTimeOutScoresOnlyTheCircles()
    {
        QFETCH(int, game);
        QFETCH(QString, points);
        Session fixture;
        auto& klovo = fixture.window<Klovo>();
        klovo.Show();
        QPointer<Form> window = &MainDriver(fixture).choose(game);
        QLabel* clock = labelOf(window, "Clock");
        QLabel* pointsLabel = labelOf(window, "points");
        QCOMPARE(pointsLabel->text(), points);
        QCOMPARE(pointsLabel->geometry(), QRect(321, 16, pointsWidth(pointsLabel), 17));
        QCOMPARE(labelOf(window, "Label1")->text(), QStringLiteral("Available Points"));
        QCOMPARE(clock->geometry(), QRect(188, 240, 53, 53));
        FormTimer* timer1 = timerOf(window, "Timer1");
        QCOMPARE(timer1->Interval(), 1000);
        QVERIFY(timer1->isRunning());

        const bool ownPoints = scoringOf(game) == Scoring::CountOwnPoints;
        for (int tick = 1; tick < gameSeconds; ++tick)
            timer1->fire();
        QCOMPARE(clock->text(), QStringLiteral("1"));
        QCOMPARE(pointsLabel->text(), ownPoints ? points : textFromNumber(pointsPerSecond));
        if (ownPoints)
            pointsLabel->setText("1700");
        QVERIFY(!klovo.isVisible());
        timer1->fire();
        QVERIFY(!fixture.forms.isLoaded(window->objectName()));
        QCOMPARE(clock->text(), QStringLiteral("0"));
        QVERIFY(klovo.isVisible());
        QCOMPARE(klovo.GameScore(game)->text(), ownPoints ? "1700" : "0");
        Session::settle();
        QVERIFY(!window);
    }

    // High Score and About open over a running game; its countdown goes on.
    void sideWindowsDuringAGame()
    {
        Session fixture;
        auto& klovo = fixture.window<Klovo>();
        klovo.Show();
        Form& game1 = MainDriver(fixture).choose(1);
        MainDriver::menuItem(game1, "mnuFileHigh")->trigger();
        MainDriver::menuItem(game1, "mnuHelpAbout")->trigger();
        QVERIFY(fixture.forms.get("HighScoreTable").isVisible());
        QVERIFY(fixture.forms.get("About").isVisible());
        QVERIFY(timerOf(&game1, "Timer1")->isRunning());
        QTest::mouseClick(fixture.forms.get("About").findChild<QPushButton*>("Command1"),
                          Qt::LeftButton);
        QVERIFY(game1.isVisible());
        QVERIFY(!fixture.forms.isLoaded("About"));
    }
};

KLOVO_TEST_MAIN(TestGameFrame)
#include "test_gameframe.moc"
