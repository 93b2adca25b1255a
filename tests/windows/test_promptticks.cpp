// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The last game of a match ends under the modal name prompt, with its window still
// loaded: its timers go on ticking there, and none of it may end the game again.
#include "games/countdown.h"
#include "games/game2.h"
#include "games/game3.h"
#include "games/hitcounter.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/tabledriver.h"
#include "ui/formtimer.h"
#include "ui/picture.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

QString clockAndPoints(Form* window)
{
    return labelOf(window, "Clock")->text() + ' ' + labelOf(window, "points")->text();
}

// The picture objects of the 18 cells, to see that ticks change them.
QList<const void*> cells(Game2* window)
{
    QList<const void*> pictures;
    for (int n = 1; n <= 18; ++n)
        pictures << window->cell(n)->picture().get();
    return pictures;
}

// "clock points" as clockAndPoints() reads them.
QString shows(int clock, int points)
{
    return QStringLiteral("%1 %2").arg(clock).arg(points);
}

// What the other games scored: a total that earns a place.
int earlierTotal()
{
    return TableDriver::designScore(lastPlace) + 1;
}

} // namespace

class TestPromptTicks : public QObject
{
    Q_OBJECT

private slots:
    void ticksUnderThePrompt_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QStringList>("clockUnderThePrompt");
        const int second = pointsPerSecond;
        const QStringList runsOn{shows(-1, -second), shows(-2, -2 * second)};
        const QStringList stopped{shows(gameSeconds, pointsAtStart),
                                  shows(gameSeconds, pointsAtStart)};
        const int circle = Game2::pointsPerCircle;
        QTest::newRow("wall, time-out") << 1 << false << runsOn;
        QTest::newRow("wall, last hit") << 1 << true << stopped;
        QTest::newRow("circles, time-out")
            << 2 << false << QStringList{shows(-1, circle), shows(-2, circle)};
        QTest::newRow("ball, time-out") << 3 << false << runsOn;
        QTest::newRow("ball, last hit") << 3 << true << stopped;
    }
    void ticksUnderThePrompt()
    {
        QFETCH(int, game);
        QFETCH(bool, finished);
        QFETCH(QStringList, clockUnderThePrompt);
        Session fixture;
        const MainDriver main(fixture);
        auto& klovo = main.klovo();
        klovo.Show();
        main.leaveOnly(game, {{game == 1 ? 3 : 1, QString::number(earlierTotal())}});
        // The ball starts mid-field, moving right and down.
        Form* window = &gameDriver(fixture, game)->open(Game3Driver::movingStart()).window();
        QPointer<FormTimer> timer1 = timerOf(window, "Timer1");
        QPointer<FormTimer> timer2 = timerOf(window, "Timer2");
        auto* circles = qobject_cast<Game2*>(window);
        auto* ball = qobject_cast<Game3*>(window);

        if (circles) {
            // A circle in cell 1, hit after the last spawner tick: the points trail
            // the hit when the time runs out, and catch up only under the prompt.
            fixture.random.draws = {0.0f, 0.0f};
            timer2->fire();
            QTest::mouseClick(circles->cell(1), Qt::LeftButton);
            QCOMPARE(labelOf(window, "points")->text(), QStringLiteral("0"));
        }

        QSignalSpy unloaded(&fixture.forms, &Forms::unloaded);
        QStringList clock;
        int cellChanges = 0;
        bool ballMoved = false;
        // Checked after the prompt: a failed check in here could not stop the test.
        bool loadedUnderThePrompt = false;
        bool countdownRanUnderThePrompt = false;
        fixture.prompt.whileOpen = [&] {
            loadedUnderThePrompt = window->isLoaded();
            countdownRanUnderThePrompt = timer1->isRunning();
            for (int tick = 0; tick < 2; ++tick) {
                if (timer1->isRunning())
                    timer1->fire();
                if (circles) {
                    const QList<const void*> before = cells(circles);
                    // Cell 6 gets the circle, then the cross.
                    fixture.random.draws = {0.3f, tick == 0 ? 0.0f : 0.9f};
                    timer2->fire();
                    cellChanges += cells(circles) != before;
                }
                if (ball) {
                    const QPointF before(ball->ball()->Left(), ball->ball()->Top());
                    for (int step = 0; step < 5; ++step)
                        timer2->fire();
                    ballMoved = QPointF(ball->ball()->Left(), ball->ball()->Top()) != before;
                }
                clock << clockAndPoints(window);
            }
        };
        if (finished) {
            QWidget* target = ball ? static_cast<QWidget*>(ball->ball())
                                   : window->findChild<QWidget*>(QStringLiteral("wall"));
            for (int click = 0; click < hitsToFinish; ++click)
                QTest::mouseClick(target, Qt::LeftButton);
        } else {
            for (int tick = 0; tick < gameSeconds; ++tick)
                timer1->fire();
        }

        QCOMPARE(fixture.prompt.calls.size(), 1);
        QVERIFY(loadedUnderThePrompt);
        QCOMPARE(countdownRanUnderThePrompt, !finished);
        QCOMPARE(clock, clockUnderThePrompt);
        QCOMPARE(cellChanges, circles ? 2 : 0);
        QCOMPARE(ballMoved, ball != nullptr);
        QVERIFY(!fixture.forms.isLoaded(window->objectName()));
        QVERIFY(!timer1->isRunning());
        QVERIFY(!timer2 || !timer2->isRunning());
        QCOMPARE(unloaded.count(), 1);
        QCOMPARE(unloaded.first().first().toString(), window->objectName());
        // What happened under the prompt reached no score.
        const int score = finished ? pointsAtStart : 0;
        QCOMPARE(klovo.GameScore(game)->text(), QString::number(score));
        QCOMPARE(klovo.TotalScore()->text(), QString::number(earlierTotal() + score));
    }

    // The same time-out with the real timers, the real prompt and the real event
    // loop: the tick that ends the game is the one whose handler waits in the
    // prompt, and the countdown must still go on under it.
    void realTimeOutUnderTheRealPrompt_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<QStringList>("clockUnderThePrompt");
        const QStringList runsOn{shows(-1, -pointsPerSecond), shows(-2, -2 * pointsPerSecond)};
        QTest::newRow("wall") << 1 << runsOn;
        QTest::newRow("circles") << 2 << QStringList{shows(-1, 0), shows(-2, 0)};
        QTest::newRow("ball") << 3 << runsOn;
    }
    void realTimeOutUnderTheRealPrompt()
    {
        if (!platformKeepsAPromptOpen())
            QSKIP("Qt 6.4's wayland client crashes painting the text cursor of a prompt left open "
                  "here");
        QFETCH(int, game);
        QFETCH(QStringList, clockUnderThePrompt);
        Session session;
        session.useRealPromptAndChance();
        Forms& forms = session.forms;
        const MainDriver main(session);
        auto& klovo = main.klovo();
        klovo.Show();
        main.leaveOnly(game, {{game == 1 ? 3 : 1, QString::number(earlierTotal())}});
        auto driver = gameDriver(session, game);
        driver->open();
        const QString name = driver->name();
        Form* window = &driver->window();
        // All seconds but the last are the rules' own, proven by hand-fired ticks;
        // the last one and those under the prompt come from the real timer.
        FormTimer* timer1 = driver->timer("Timer1");
        driver->seconds(gameSeconds - 1);
        QCOMPARE(labelOf(window, "Clock")->text(), QStringLiteral("1"));

        QSignalSpy unloaded(&forms, &Forms::unloaded);
        bool underThePrompt = false;
        QStringList clock;
        connect(timer1, &FormTimer::Timer, window, [&] {
            if (underThePrompt)
                clock << clockAndPoints(window);
        });
        int prompts = 0;
        DialogAnswer answer([&](QInputDialog& dialog) {
            ++prompts;
            underThePrompt = true;
            (void)QTest::qWaitFor([&] { return clock.size() >= 2; }, 6000);
            underThePrompt = false;
            dialog.findChild<QLineEdit*>()->setText(QStringLiteral("Ada"));
            dialog.accept();
        });
        QVERIFY(QTest::qWaitFor([&] { return !forms.isLoaded(name); }, 20000));

        QCOMPARE(prompts, 1);
        QCOMPARE(clock, clockUnderThePrompt);
        QCOMPARE(unloaded.count(), 1);
        QCOMPARE(klovo.GameScore(game)->text(), QStringLiteral("0"));
        QCOMPARE(klovo.TotalScore()->text(), QString::number(earlierTotal()));
        QCOMPARE(TableDriver(session)
                     .table()
                     .TopName(TableDriver::designPlaceOf(earlierTotal()))
                     ->text(),
                 QStringLiteral("Ada"));
    }
};

KLOVO_TEST_MAIN(TestPromptTicks)
#include "test_promptticks.moc"
