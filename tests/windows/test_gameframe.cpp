// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The frame the three games share: the countdown, the time-out path and the
// ticks that go on under the name prompt.
#include "games/countdown.h"
#include "hub/klovo.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/shownwindows.h"
#include "ui/formtimer.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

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
        if (game == 2) {
            // The draws of a tick that puts the circle in this cell.
            const int cell = control.mid(7).toInt();
            fixture.random.draws = {(float(cell) - 0.5f) / 18.0f, 0.25f};
            timerOf(&window, "Timer2")->fire();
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
        QCOMPARE(hits->text(),
                 game == 2 ? QStringLiteral("1") : QString::number(before.toInt() - 1));
    }

    void countdownRule_data()
    {
        QTest::addColumn<double>("clock");
        QTest::addColumn<double>("after");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("first tick") << 20.0 << 19.0 << 1900.0 << false;
        QTest::newRow("last second") << 2.0 << 1.0 << 100.0 << false;
        QTest::newRow("twentieth tick") << 1.0 << 0.0 << 0.0 << true;
        QTest::newRow("below zero never ends again") << 0.0 << -1.0 << -100.0 << false;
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
        QTest::addColumn<int>("pointsWidth");
        QTest::newRow("wall") << 1 << "2000" << 41;
        QTest::newRow("circles") << 2 << "0" << 129;
        QTest::newRow("ball") << 3 << "2000" << 49;
    }
    // Twenty ticks count down to the time-out; the window goes, the main window
    // comes back, and only the circles game writes its points as the score.
    void countdownToTheTimeOutScoresOnlyTheCircles()
    {
        QFETCH(int, game);
        QFETCH(QString, points);
        QFETCH(int, pointsWidth);
        Session fixture;
        auto& klovo = fixture.window<Klovo>();
        klovo.Show();
        QPointer<Form> window = &MainDriver(fixture).choose(game);
        QLabel* clock = labelOf(window, "Clock");
        QLabel* pointsLabel = labelOf(window, "points");
        QCOMPARE(pointsLabel->text(), points);
        QCOMPARE(pointsLabel->geometry(), QRect(321, 16, pointsWidth, 17));
        QCOMPARE(labelOf(window, "Label1")->text(), QStringLiteral("Available Points"));
        QCOMPARE(clock->geometry(), QRect(188, 240, 53, 53));
        FormTimer* timer1 = timerOf(window, "Timer1");
        QCOMPARE(timer1->Interval(), 1000);
        QVERIFY(timer1->isRunning());

        for (int tick = 1; tick < 20; ++tick)
            timer1->fire();
        QCOMPARE(clock->text(), QStringLiteral("1"));
        QCOMPARE(pointsLabel->text(), game == 2 ? points : QStringLiteral("100"));
        if (game == 2)
            pointsLabel->setText("1700");
        QVERIFY(!klovo.isVisible());
        timer1->fire();
        QVERIFY(!fixture.forms.isLoaded(window->objectName()));
        QCOMPARE(clock->text(), QStringLiteral("0"));
        QVERIFY(klovo.isVisible());
        QCOMPARE(klovo.GameScore(game)->text(), game == 2 ? "1700" : "0");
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
