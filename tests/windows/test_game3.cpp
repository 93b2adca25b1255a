// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// game3, the bouncing-ball game: the ball's start and bounces without a window, then the
// window played through real mouse clicks on the ball where it is drawn.
#include "games/ballmotion.h"
#include "games/countdown.h"
#include "games/game3.h"
#include "games/hitcounter.h"
#include "hub/klovo.h"
#include "tests/support/klovotest.h"
#include "tests/support/shownwindows.h"
#include "ui/formtimer.h"
#include "ui/shapes.h"

#include <algorithm>
#include <cmath>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>

namespace {

// A real click, delivered to the window where the point of the area lies, so
// that whatever the player sees there takes it.
// Where the green ball shows in the drawn window, or an empty rectangle.
QRect ballSeenIn(const QImage& drawn)
{
    QRect seen;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            if (pixel.green() > 200 && pixel.red() < 140 && pixel.blue() < 140)
                seen |= QRect(x, y, 1, 1);
        }
    }
    return seen;
}

// game3 opened from the main window with the ball's four start draws scripted.
class Game3Play : public ShownGame<Game3>
{
public:
    explicit Game3Play(std::deque<float> startDraws = {0.7f, 0.7f, 0.5f, 0.5f})
        : ShownGame<Game3>(std::move(startDraws))
    {
    }

    QLabel* label(const char* name) const { return labelOf(game, name); }

    // Moves the ball on a few ticks, then clicks it where the window draws it.
    // False when the ball is nowhere to be seen.
    [[nodiscard]] bool clickTheBall(int ticksBefore = 3)
    {
        for (int tick = 0; tick < ticksBefore; ++tick)
            game->Timer2()->fire();
        const QRect seen = ballSeenIn(game->client()->grab().toImage());
        if (seen.isEmpty())
            return false;
        clickAt(game->client(), seen.center());
        return true;
    }

    int sumOfScores() const
    {
        int sum = 0;
        for (int k = 1; k <= Klovo::gameCount; ++k)
            sum += klovo.GameScore(k)->text().toInt();
        return sum;
    }
};

} // namespace

Q_DECLARE_METATYPE(BallMotion)

class TestGame3 : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data()
    {
        QTest::addColumn<BallMotion>("start");
        QTest::addColumn<QList<QPointF>>("places");
        QTest::newRow("turns at the right bound")
            << BallMotion{4300, 1000, 10, 40}
            << QList<QPointF>{{4310, 1040}, {4320, 1080}, {4310, 1120}, {4300, 1160}};
        QTest::newRow("overshoots the bottom by 20")
            << BallMotion{1340, 1980, -10, 40}
            << QList<QPointF>{{1330, 2020}, {1320, 2060}, {1330, 2020}, {1340, 1980}};
        QTest::newRow("overshoots the top by 20")
            << BallMotion{2000, 740, 10, -40} << QList<QPointF>{{2010, 700}, {2020, 740}};
        QTest::newRow("both turn in the corner")
            << BallMotion{1320, 720, -10, -40} << QList<QPointF>{{1330, 760}};
        // A bound's test sets the inward sign, never negates: a step that already
        // points inward goes on as it is, though play never brings one there.
        QTest::newRow("inward at the right bound stays")
            << BallMotion{4320, 1000, -10, 40} << QList<QPointF>{{4310, 1040}, {4300, 1080}};
        QTest::newRow("inward at the left bound stays")
            << BallMotion{1320, 1000, 10, -40} << QList<QPointF>{{1330, 960}, {1340, 920}};
        QTest::newRow("inward at the bottom bound stays")
            << BallMotion{2000, 2040, 10, -40} << QList<QPointF>{{2010, 2000}, {2020, 1960}};
        QTest::newRow("inward at the top bound stays")
            << BallMotion{2000, 720, -10, 40} << QList<QPointF>{{1990, 760}, {1980, 800}};
    }
    // Each test reads the place before the move, and is inclusive.
    void workedExamples()
    {
        QFETCH(BallMotion, start);
        QFETCH(QList<QPointF>, places);
        BallMotion ball = start;
        for (const QPointF& place : places) {
            ball = ballTick(ball);
            QCOMPARE(QPointF(ball.x, ball.y), place);
        }
    }

    void ballKeepsToItsGridAndBand_data()
    {
        QTest::addColumn<BallMotion>("start");
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<int>("verticalRun");
        QTest::newRow("even row") << BallMotion{2000, 1000, 10, 40} << 720.0 << 2040.0 << 33;
        QTest::newRow("odd row") << BallMotion{3000, 1020, -10, -40} << 700.0 << 2060.0 << 34;
        QTest::newRow("top left start, moving out")
            << BallMotion{1320, 720, -10, -40} << 720.0 << 2040.0 << 33;
        QTest::newRow("last start place")
            << BallMotion{4300, 2020, 10, 40} << 700.0 << 2060.0 << 34;
    }
    // Over a long run x stays on the 10-twip grid from 1320 to 4320 and turns at
    // both ends 300 ticks apart; y spans its band, with a 20-twip overshoot for
    // an odd start row, and a vertical run takes 33 or 34 ticks.
    void ballKeepsToItsGridAndBand()
    {
        QFETCH(BallMotion, start);
        QFETCH(double, highest);
        QFETCH(double, lowest);
        QFETCH(int, verticalRun);
        BallMotion ball = start;
        double left = ball.x, right = ball.x, top = ball.y, bottom = ball.y;
        QList<int> horizontalTurns, verticalTurns;
        for (int tick = 1; tick <= 3000; ++tick) {
            const BallMotion before = ball;
            ball = ballTick(ball);
            QCOMPARE(std::fmod(ball.x - 1320, 10), 0.0);
            left = std::min(left, ball.x);
            right = std::max(right, ball.x);
            top = std::min(top, ball.y);
            bottom = std::max(bottom, ball.y);
            if (ball.horizontalStep != before.horizontalStep)
                horizontalTurns << tick;
            if (ball.verticalStep != before.verticalStep)
                verticalTurns << tick;
        }
        QCOMPARE(left, 1320.0);
        QCOMPARE(right, 4320.0);
        QCOMPARE(top, highest);
        QCOMPARE(bottom, lowest);
        QVERIFY(horizontalTurns.size() >= 3);
        for (qsizetype turn = 2; turn < horizontalTurns.size(); ++turn)
            QCOMPARE(horizontalTurns[turn] - horizontalTurns[turn - 1], 300);
        for (qsizetype turn = 2; turn < verticalTurns.size(); ++turn)
            QCOMPARE(verticalTurns[turn] - verticalTurns[turn - 1], verticalRun);
    }

    void start_data()
    {
        QTest::addColumn<QList<float>>("draws");
        QTest::addColumn<BallMotion>("ball");
        QTest::newRow("smallest draws")
            << QList<float>{0.0f, 0.0f, 0.0f, 0.0f} << BallMotion{1320, 720, -10, -40};
        QTest::newRow("largest draws")
            << QList<float>{largestDraw, largestDraw, largestDraw, largestDraw}
            << BallMotion{4300, 2020, 10, 40};
        QTest::newRow("a half turns positive")
            << QList<float>{0.5f, 0.5f, 0.5f, 0.5f} << BallMotion{2820, 1380, 10, 40};
        QTest::newRow("just below a half")
            << QList<float>{0.49999997f, 0.49999997f, 0.49999997f, 0.49999997f}
            << BallMotion{2800, 1360, -10, -40};
        // Distinct draws show the order: horizontal, vertical, column, row.
        QTest::newRow("draw order")
            << QList<float>{0.9f, 0.1f, 0.3f, 0.7f} << BallMotion{2220, 1640, 10, -40};
    }
    // A re-seed, then exactly four draws; the place stays on the 20-twip grid
    // from 1320, 720 to 4300, 2020.
    void start()
    {
        QFETCH(QList<float>, draws);
        QFETCH(BallMotion, ball);
        LoggedRandom random(std::deque<float>(draws.begin(), draws.end()));
        QCOMPARE(ballStart(random), ball);
        QCOMPARE(random.log, (QStringList{"seed", "draw", "draw", "draw", "draw"}));
    }

    // The load writes the start into the controls before the window shows: the
    // steps as text in the two hidden labels (the horizontal one in "Y axis").
    void loadWritesTheStart()
    {
        Game3Play play({0.9f, 0.1f, 0.3f, 0.7f});
        QVERIFY(play.shown);
        QCOMPARE(play.random.reseeds, 1);
        QCOMPARE(play.random.drawsTaken, 4);
        QCOMPARE(play.label("Label2")->text(), QStringLiteral("10"));
        QCOMPARE(play.label("Label3")->text(), QStringLiteral("-40"));
        QVERIFY(play.label("Label2")->isHidden());
        QVERIFY(play.label("Label3")->isHidden());
        MovingImage* ball = play.game->ball();
        QCOMPARE(QPointF(ball->Left(), ball->Top()), QPointF(2220, 1640));
        QCOMPARE(ball->geometry(), QRect(148, 109, 49, 48));
        QCOMPARE(ball->accessibleName(), QStringLiteral("Ball"));
        QVERIFY(!ball->picture()->isNull());
    }

    // The field lies behind everything and the ball in front of it; the count
    // lies in front of the instruction.
    void ballAndCountDrawnInFront()
    {
        Game3Play play;
        QVERIFY(play.shown);
        const QList<QWidget*> order =
            play.game->client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        auto* shape1 = play.game->findChild<Shape*>("Shape1");
        QCOMPARE(order.first(), shape1);
        QVERIFY(order.indexOf(play.game->ball()) > order.indexOf(shape1));
        QVERIFY(order.indexOf(play.label("hits")) > order.indexOf(play.label("Label5")));
        QCOMPARE(shape1->geometry(), QRect(88, 48, 249, 140));
        QCOMPARE(play.game->client()->grab().toImage().pixelColor(100, 60), QColor(192, 192, 192));
    }

    // Timer2 asks for 1 ms and runs at the forms layer's 16 ms.
    void ballTimer()
    {
        Session fixture;
        auto& game = fixture.window<Game3>();
        QCOMPARE(game.Timer2()->Interval(), 1);
        QCOMPARE(game.Timer2()->periodMs(), FormTimer::shortestPeriodMs);
        QVERIFY(game.Timer2()->isRunning());
    }

    // Each tick reads the place and the step texts, so 10-twip steps add up
    // exactly although a pixel is 15 twips; a step written into Label2 is used.
    void tickMovesTheBallExactly()
    {
        Game3Play play({0.7f, 0.7f, 0.0f, 0.5f}); // 1320, 1380, moving +10, +40
        QVERIFY(play.shown);
        MovingImage* ball = play.game->ball();
        play.game->Timer2()->fire();
        QCOMPARE(QPointF(ball->Left(), ball->Top()), QPointF(1330, 1420));
        for (int tick = 1; tick < 3; ++tick)
            play.game->Timer2()->fire();
        QCOMPARE(QPointF(ball->Left(), ball->Top()), QPointF(1350, 1500));
        QCOMPARE(ball->pos(), QPoint(90, 100));
        play.label("Label2")->setText("-10");
        play.game->Timer2()->fire();
        QCOMPARE(ball->Left(), 1340.0);
    }

    // A tick repaints the ball's old and new place and nothing else.
    void tickRepaintsOnlyTheBall()
    {
        Game3Play play;
        QVERIFY(play.shown);
        QWidget* window = play.game;
        struct PaintLog : QObject
        {
            QWidget* top = nullptr;
            QRegion painted;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint) {
                    auto* widget = static_cast<QWidget*>(watched);
                    painted |= static_cast<QPaintEvent*>(event)->region().translated(
                        widget->mapTo(top, QPoint(0, 0)));
                }
                return false;
            }
        } log;
        log.top = window;
        window->installEventFilter(&log);
        for (QWidget* child : window->findChildren<QWidget*>())
            child->installEventFilter(&log);
        // The first showing paints everything; only what follows counts.
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
        log.painted = QRegion();

        MovingImage* ball = play.game->ball();
        const QRect before(ball->mapTo(window, QPoint(0, 0)), ball->size());
        play.game->Timer2()->fire();
        const QRect after(ball->mapTo(window, QPoint(0, 0)), ball->size());
        QVERIFY(before != after);
        QApplication::processEvents();
        QVERIFY(!log.painted.isEmpty());
        QCOMPARE(log.painted - (QRegion(before) | after), QRegion());
        QVERIFY(log.painted.contains(after));
    }

    void clickScores_data()
    {
        QTest::addColumn<int>("countdownTicks");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("score");
        // What the seconds left are worth.
        auto left = [](int seconds) { return QString::number(seconds * pointsPerSecond); };
        const int all = hitsToFinish;
        QTest::newRow("every click before the first tick") << 0 << all << left(gameSeconds);
        QTest::newRow("last click in the third second") << 2 << all << left(gameSeconds - 2);
        QTest::newRow("last click in the last second") << gameSeconds - 1 << all << left(1);
        QTest::newRow("one click short by the last tick") << gameSeconds << all - 1 << "0";
    }
    // Clicks where the ball is seen; the last takes the points as the score and
    // the main window's total is the sum of the scores.
    void clickScores()
    {
        QFETCH(int, countdownTicks);
        QFETCH(int, clicks);
        QFETCH(QString, score);
        Game3Play play;
        QVERIFY(play.shown);
        play.klovo.GameScore(1)->setText("700");
        FormTimer* timer1 = play.game->Timer1();
        if (clicks == hitsToFinish) {
            for (int tick = 0; tick < countdownTicks; ++tick)
                timer1->fire();
        }
        for (int click = 1; click <= clicks; ++click) {
            QVERIFY(play.clickTheBall());
            if (click < hitsToFinish)
                QCOMPARE(play.label("hits")->text(), QString::number(hitsToFinish - click));
        }
        if (clicks < hitsToFinish) {
            for (int tick = 0; tick < countdownTicks; ++tick)
                timer1->fire();
        }
        QVERIFY(!play.forms.isLoaded("game3"));
        QVERIFY(play.klovo.isVisible());
        QCOMPARE(play.klovo.GameScore(3)->text(), score);
        QCOMPARE(play.sumOfScores(), 700 + score.toInt());
        QCOMPARE(play.klovo.TotalScore()->text(), QString::number(play.sumOfScores()));
    }

    // Clicks on the grey field beside the ball, on the instruction, or a quick
    // second press (a double-click) take no hit.
    void onlyAClickOnTheBallCounts()
    {
        Game3Play play({0.0f, 0.0f, 0.0f, 0.0f}); // the top left corner of the field
        QVERIFY(play.shown);
        QWidget* area = play.game->client();
        const QRect ball = play.game->ball()->geometry();
        clickAt(area, QPoint(ball.right() + 40, ball.center().y()));
        clickAt(area, play.label("Label5")->geometry().center());
        clickAt(area, play.label("hits")->geometry().center());
        QCOMPARE(play.label("hits")->text(), QString::number(hitsToFinish));
        QWidget* window = area->window();
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                           area->mapTo(window, ball.center()));
        QCOMPARE(play.label("hits")->text(), QString::number(hitsToFinish - 1));
    }
};

KLOVO_TEST_MAIN(TestGame3)
#include "test_game3.moc"
