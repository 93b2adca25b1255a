// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// game2, the circles game: the spawner's draw without a window, then the grid played
// through real mouse clicks on the cells where circles are seen.
#include "games/countdown.h"
#include "games/game2.h"
#include "games/spawner.h"
#include "hub/klovo.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/klovotest.h"
#include "tests/support/shownwindows.h"
#include "ui/formtimer.h"
#include "ui/picture.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QColor ringBlue(0x00, 0x08, 0xa5);

// The clock-seeded source, remembering the two draws taken after each re-seed.
class WatchedClockRandom final : public RandomSource
{
public:
    float Rnd() override
    {
        const float value = m_clock.Rnd();
        drawsAfterSeed.last() << value;
        return value;
    }
    void Randomize() override
    {
        m_clock.Randomize();
        drawsAfterSeed << QList<float>();
    }

    QList<QList<float>> drawsAfterSeed;

private:
    ClockRandom m_clock;
};

// game2 opened from the main window.
class Game2Play : public ShownGame<Game2>
{
public:
    QString hits() const { return labelOf(game, "hits")->text(); }
    QString points() const { return game->points()->text(); }

    Game2Driver& circles() const { return static_cast<Game2Driver&>(*driver); }
    void spawn(int cell, int pictureIndex) { circles().spawn(cell, pictureIndex); }
    void clickCell(int cell) { circles().clickCell(cell); }

    // The cells that show the blue ring in the drawn window.
    QList<int> cellsShowingACircle() const
    {
        const QImage drawn = game->client()->grab().toImage();
        QList<int> circled;
        for (int cell = 1; cell <= 18; ++cell) {
            const QRect inside = game->cell(cell)->geometry().adjusted(1, 1, -1, -1);
            bool ring = false;
            for (int y = inside.top(); y <= inside.bottom() && !ring; ++y) {
                for (int x = inside.left(); x <= inside.right() && !ring; ++x)
                    ring = drawn.pixelColor(x, y) == ringBlue;
            }
            if (ring)
                circled << cell;
        }
        return circled;
    }

    void finishTheCountdown()
    {
        for (int tick = 0; tick < gameSeconds; ++tick)
            game->Timer1()->fire();
    }
};

} // namespace

class TestGame2 : public QObject
{
    Q_OBJECT

private slots:
    void spawnDraw_data()
    {
        QTest::addColumn<float>("r1");
        QTest::addColumn<float>("r2");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("pictureIndex");
        QTest::newRow("smallest draws") << 0.0f << 0.0f << 1 << 0;
        QTest::newRow("largest draws") << largestDraw << largestDraw << 18 << 1;
        QTest::newRow("halves") << 0.5f << 0.5f << 10 << 1;
        QTest::newRow("just below halves") << 0.49999997f << 0.49999997f << 9 << 0;
    }
    // A re-seed, then the cell draw, then the picture draw.
    void spawnDraw()
    {
        QFETCH(float, r1);
        QFETCH(float, r2);
        QFETCH(int, cell);
        QFETCH(int, pictureIndex);
        LoggedRandom random({r1, r2});
        const Spawn spawn = ::spawnDraw(random);
        QCOMPARE(spawn.cell, cell);
        QCOMPARE(spawn.pictureIndex, pictureIndex);
        QCOMPARE(random.log, (QStringList{"seed", "draw", "draw"}));
    }

    // Every cell starts with a cross of its own: it looks like the shared cross
    // but is another object, so it never counts as a circle.
    void cellsStartWithCrossesOfTheirOwn()
    {
        Game2Play play;
        QVERIFY(play.shown);
        Game2& game = *play.game;
        const Picture& sharedCross = game.Image1(1)->picture();
        QList<const QImage*> objects;
        for (int cell = 1; cell <= 18; ++cell) {
            const Picture& own = game.cell(cell)->picture();
            QVERIFY(own != sharedCross);
            QVERIFY(own != game.Image1(0)->picture());
            QCOMPARE(*own, *sharedCross);
            QVERIFY(!objects.contains(own.get()));
            objects << own.get();
            QCOMPARE(game.cell(cell)->accessibleName(),
                     QStringLiteral("Cell %1, red cross").arg(cell));
        }
        for (int index = 0; index < 2; ++index) {
            QVERIFY(game.Image1(index)->isHidden());
            QVERIFY(!game.Image1(index)->isEnabled());
        }
        QVERIFY(labelOf(&game, "hits")->isHidden());
        QVERIFY(play.cellsShowingACircle().isEmpty());
    }

    void grid_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("top left") << 1 << QRect(64, 48, 49, 49);
        QTest::newRow("top right") << 6 << QRect(304, 48, 49, 49);
        QTest::newRow("middle row") << 8 << QRect(112, 96, 49, 49);
        QTest::newRow("bottom right") << 18 << QRect(304, 144, 49, 49);
    }
    // A 48-pixel pitch for 49-pixel cells: neighbours share a border pixel.
    void grid()
    {
        QFETCH(int, cell);
        QFETCH(QRect, pixels);
        Session fixture;
        auto& game = fixture.window<Game2>();
        QCOMPARE(game.cell(cell)->geometry(), pixels);
        QCOMPARE(game.cell(cell)->objectName(), QStringLiteral("Picture%1").arg(cell));
    }

    // Both timers start with the window.
    void timersRunFromTheLoad()
    {
        Session fixture;
        auto& game = fixture.window<Game2>();
        QCOMPARE(game.Timer2()->Interval(), 250);
        QVERIFY(game.Timer2()->isRunning());
        QVERIFY(game.Timer1()->isRunning());
    }

    // Right after the window opens no cell has been chosen: clicks count nothing.
    void clicksOnUntouchedCellsCountNothing()
    {
        Game2Play play;
        QVERIFY(play.shown);
        QList<const QImage*> before;
        for (int cell = 1; cell <= 18; ++cell) {
            before << play.game->cell(cell)->picture().get();
            play.clickCell(cell);
        }
        QCOMPARE(play.hits(), QStringLiteral("0"));
        for (int cell = 1; cell <= 18; ++cell)
            QCOMPARE(play.game->cell(cell)->picture().get(), before[cell - 1]);
    }

    // A hit counts once and shows the cross at once.
    void aHitTurnsTheCircleIntoTheCross()
    {
        Game2Play play;
        QVERIFY(play.shown);
        play.spawn(5, 0);
        QCOMPARE(play.game->cell(5)->picture(), play.game->Image1(0)->picture());
        QCOMPARE(play.cellsShowingACircle(), QList<int>{5});
        play.clickCell(5);
        QCOMPARE(play.hits(), QStringLiteral("1"));
        QCOMPARE(play.game->cell(5)->picture(), play.game->Image1(1)->picture());
        QVERIFY(play.cellsShowingACircle().isEmpty());
        play.clickCell(5);
        QCOMPARE(play.hits(), QStringLiteral("1"));
    }

    void tickOnACircledCell_data()
    {
        QTest::addColumn<int>("pictureIndex");
        QTest::addColumn<QString>("hitsAfterClick");
        QTest::newRow("index 0 keeps the circle") << 0 << "1";
        QTest::newRow("index 1 clears it") << 1 << "0";
    }
    void tickOnACircledCell()
    {
        QFETCH(int, pictureIndex);
        QFETCH(QString, hitsAfterClick);
        Game2Play play;
        QVERIFY(play.shown);
        play.spawn(12, 0);
        play.spawn(12, pictureIndex);
        QCOMPARE(play.game->cell(12)->picture(), play.game->Image1(pictureIndex)->picture());
        play.clickCell(12);
        QCOMPARE(play.hits(), hitsAfterClick);
    }

    // The points catch up with the hits at the next spawner tick only.
    void pointsTrailTheHits()
    {
        Game2Play play;
        QVERIFY(play.shown);
        for (int hit = 1; hit <= 17; ++hit) {
            play.spawn(hit, 0);
            play.clickCell(hit);
            QCOMPARE(play.points(), QString::number((hit - 1) * 100));
        }
        QCOMPARE(play.hits(), QStringLiteral("17"));
        QCOMPARE(play.points(), QStringLiteral("1600"));
        play.spawn(18, 1);
        QCOMPARE(play.points(), QStringLiteral("1700"));
    }

    void scoreIsThePointsAtTheLastCountdownTick_data()
    {
        QTest::addColumn<int>("hitsBeforeLastSpawn");
        QTest::addColumn<int>("hitsAfterIt");
        QTest::addColumn<QString>("score");
        QTest::newRow("no hit") << 0 << 0 << "0";
        QTest::newRow("three hits") << 3 << 0 << "300";
        QTest::newRow("a late hit does not reach the score") << 3 << 1 << "300";
    }
    void scoreIsThePointsAtTheLastCountdownTick()
    {
        QFETCH(int, hitsBeforeLastSpawn);
        QFETCH(int, hitsAfterIt);
        QFETCH(QString, score);
        Game2Play play;
        QVERIFY(play.shown);
        play.klovo.GameScore(3)->setText("900");
        for (int hit = 1; hit <= hitsBeforeLastSpawn; ++hit) {
            play.spawn(hit, 0);
            play.clickCell(hit);
        }
        play.spawn(18, hitsAfterIt > 0 ? 0 : 1);
        if (hitsAfterIt > 0)
            play.clickCell(18);
        play.finishTheCountdown();
        QVERIFY(!play.forms.isLoaded("game2"));
        QCOMPARE(play.klovo.GameScore(2)->text(), score);
        QCOMPARE(play.klovo.TotalScore()->text(), QString::number(900 + score.toInt()));
    }

    // Two spawner ticks in a row, on the clock-seeded source: each re-seeds, and
    // the clock is fine enough that the second does not repeat the first's draws.
    void consecutiveTicksDrawIndependently()
    {
        Session fixture;
        auto owned = std::make_unique<WatchedClockRandom>();
        WatchedClockRandom& random = *owned;
        fixture.random.source = std::move(owned);
        auto& game = fixture.window<Game2>();
        game.Timer2()->fire();
        game.Timer2()->fire();
        QCOMPARE(random.drawsAfterSeed.size(), 2);
        QCOMPARE(random.drawsAfterSeed[0].size(), 2);
        QVERIFY(random.drawsAfterSeed[0] != random.drawsAfterSeed[1]);
    }

    // A player's game: after each tick the circles are found where they are
    // drawn and clicked. The score is 100 a hit, and the total adds it up.
    void playThrough()
    {
        Game2Play play;
        QVERIFY(play.shown);
        play.klovo.GameScore(1)->setText("1200");
        const QList<std::pair<int, int>> spawns = {{3, 0},  {3, 1}, {7, 0},  {7, 0}, {18, 0},
                                                   {11, 1}, {1, 0}, {14, 0}, {6, 1}, {9, 0}};
        int clicked = 0;
        for (const auto& [cell, pictureIndex] : spawns) {
            play.spawn(cell, pictureIndex);
            // Leave some circles for a tick or two, as a slow player would.
            if (cell % 2 == 1)
                continue;
            for (int circled : play.cellsShowingACircle()) {
                play.clickCell(circled);
                ++clicked;
            }
        }
        for (int circled : play.cellsShowingACircle()) {
            play.clickCell(circled);
            ++clicked;
        }
        QVERIFY(play.cellsShowingACircle().isEmpty());
        QCOMPARE(play.hits(), QString::number(clicked));
        QCOMPARE(clicked, 5); // 3 was cleared before a click, 7 counted once
        play.spawn(2, 1);
        play.finishTheCountdown();
        QCOMPARE(play.klovo.GameScore(2)->text(), QStringLiteral("500"));
        QCOMPARE(play.klovo.TotalScore()->text(), QStringLiteral("1700"));
        QVERIFY(play.klovo.isVisible());
    }
};

KLOVO_TEST_MAIN(TestGame2)
#include "test_game2.moc"
