// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// game1, the wall game, played with real mouse clicks: the score for the second the
// last click lands in, what counts as a click, and the instruction line as
// the player reads it (with the ball game's line, which shares its trick).
#include "games/countdown.h"
#include "games/game1.h"
#include "games/hitcounter.h"
#include "hub/klovo.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "ui/formtimer.h"
#include "ui/picture.h"

#include <map>
#include <QLabel>
#include <QPushButton>

namespace {

// The wall opened from the main window, through its driver.
class Game1Play : public Session
{
public:
    Game1Play() : klovo(MainDriver(*this).klovo()), driver(*this, 1)
    {
        klovo.Show();
        driver.open();
        game1 = &driver.game();
    }

    void clickWall(int times)
    {
        for (int click = 0; click < times; ++click)
            driver.hit();
    }
    void tick(int times) { driver.seconds(times); }

    Klovo& klovo;
    Game1Driver driver;
    QPointer<Game1> game1;
};

} // namespace

class TestGame1 : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        Game1Play game;
        PictureBox* wall = game.game1->wall();
        QCOMPARE(wall->geometry(), QRect(72, 48, 289, 169));
        QCOMPARE(wall->frameStyle(), QFrame::WinPanel | QFrame::Sunken);
        QCOMPARE(wall->accessibleName(), QStringLiteral("Brick wall"));
        QLabel* label3 = labelOf(game.game1, "Label3");
        QCOMPARE(label3->text(), QStringLiteral("Click the wall      more times times"));
        QCOMPARE(label3->geometry(), QRect(72, 16, 137, 17));
        QLabel* hits = game.game1->hits();
        QCOMPARE(hits->text(), QString::number(hitsToFinish));
        QCOMPARE(hits->geometry(), QRect(136, 16, 17, 17));
        QCOMPARE(game.game1->client()->childAt(hits->geometry().center()), hits);

        // Unscaled from the inner top-left corner, the right and bottom cut off.
        const QImage picture(":/pictures/wall.png");
        const QImage shown = wall->grab(wall->contentsRect()).toImage();
        QVERIFY(shown.width() < picture.width() && shown.height() < picture.height());
        QCOMPARE(
            shown.convertToFormat(QImage::Format_RGB32),
            picture.copy(QRect(QPoint(0, 0), shown.size())).convertToFormat(QImage::Format_RGB32));
    }

    void score_data()
    {
        QTest::addColumn<int>("ticksFirst");
        QTest::addColumn<QString>("score");
        // What the seconds left are worth.
        auto left = [](int seconds) { return QString::number(seconds * pointsPerSecond); };
        QTest::newRow("before the first tick") << 0 << left(gameSeconds);
        QTest::newRow("second 2") << 1 << left(gameSeconds - 1);
        QTest::newRow("half way") << gameSeconds / 2 << left(gameSeconds - gameSeconds / 2);
        QTest::newRow("the last second") << gameSeconds - 1 << left(1);
    }
    // The last click lands after k - 1 ticks and scores the seconds left; the
    // window unloads from inside the wall's own click.
    void score()
    {
        QFETCH(int, ticksFirst);
        QFETCH(QString, score);
        Game1Play game;
        game.clickWall(hitsToFinish - 1);
        game.tick(ticksFirst);
        QCOMPARE(game.game1->hits()->text(), QStringLiteral("1"));
        QVERIFY(!game.klovo.isVisible());
        game.clickWall(1);
        QVERIFY(!game.forms.isLoaded("game1"));
        QVERIFY(!game.game1->Timer1()->isRunning());
        QCOMPARE(game.klovo.GameScore(1)->text(), score);
        QCOMPARE(game.klovo.TotalScore()->text(), score);
        QVERIFY(game.klovo.isVisible());
        Session::settle();
        QVERIFY(!game.game1);
    }

    // One click short is not enough: the last tick times out with no score, the
    // count still showing the click that was missing.
    void timeOutWithOneToGo()
    {
        Game1Play game;
        game.clickWall(hitsToFinish - 1);
        QString hitsAtUnload;
        QObject::connect(&game.forms, &Forms::unloaded, [&](const QString& name) {
            if (name == "game1")
                hitsAtUnload = game.game1->hits()->text();
        });
        game.tick(gameSeconds);
        QVERIFY(!game.forms.isLoaded("game1"));
        QCOMPARE(hitsAtUnload, QStringLiteral("1"));
        QCOMPARE(game.klovo.GameScore(1)->text(), QStringLiteral("0"));
        QCOMPARE(game.klovo.TotalScore()->text(), QStringLiteral("0"));
    }

    // The second press of a quick pair arrives as a double-click and is no hit;
    // its release ends the pair, and the next click counts again.
    void doubleClickCountsOnce()
    {
        Game1Play game;
        PictureBox* wall = game.game1->wall();
        const QPoint spot(100, 60);
        QTest::mouseClick(wall, Qt::LeftButton, {}, spot);
        QTest::mouseDClick(wall, Qt::LeftButton, {}, spot);
        QTest::mouseRelease(wall, Qt::LeftButton, {}, spot);
        QCOMPARE(game.game1->hits()->text(), QString::number(hitsToFinish - 1));
        game.clickWall(1);
        QCOMPARE(game.game1->hits()->text(), QString::number(hitsToFinish - 2));
    }

    // The buttons as a player may press them together on the wall: only the left
    // button's click is a hit, once, whatever the others do meanwhile. Each step
    // is a button (L, M, R) pressed (+), released (-) or pressed as the second
    // of a quick pair (2).
    void buttonsTogether_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("hits");
        QTest::newRow("a left click") << "L+ L-" << 1;
        QTest::newRow("a right click inside it") << "L+ R+ R- L-" << 1;
        QTest::newRow("a middle click inside it") << "L+ M+ M- L-" << 1;
        QTest::newRow("a right double-click inside it") << "L+ R+ R- R2 R- L-" << 1;
        QTest::newRow("the right let go last") << "L+ R+ L- R-" << 1;
        QTest::newRow("a left click with the right held") << "R+ L+ L- R-" << 1;
        QTest::newRow("a right click") << "R+ R-" << 0;
        QTest::newRow("the left let go, pressed never") << "R+ L- R-" << 0;
        QTest::newRow("a left double-click with the right") << "L+ L- R+ L2 R- L-" << 1;
    }
    void buttonsTogether()
    {
        QFETCH(QString, steps);
        QFETCH(int, hits);
        Game1Play game;
        PictureBox* wall = game.game1->wall();
        const QPoint spot(100, 60);
        const std::map<QChar, Qt::MouseButton> buttons = {
            {'L', Qt::LeftButton}, {'M', Qt::MiddleButton}, {'R', Qt::RightButton}};
        for (const QString& step : steps.split(' ')) {
            const Qt::MouseButton button = buttons.at(step.at(0));
            if (step.at(1) == '+')
                QTest::mousePress(wall, button, {}, spot);
            else if (step.at(1) == '-')
                QTest::mouseRelease(wall, button, {}, spot);
            else
                QTest::mouseDClick(wall, button, {}, spot);
        }
        QCOMPARE(game.game1->hits()->text(), QString::number(20 - hits));
    }

    // Only the wall takes hits: its labels and the window around it do not.
    void clicksBesideTheWall()
    {
        Game1Play game;
        QWidget* client = game.game1->client();
        for (const char* label : {"Label3", "hits", "Label1", "points", "Clock"})
            QTest::mouseClick(labelOf(game.game1, label), Qt::LeftButton);
        for (QPoint outside : {QPoint(30, 100), QPoint(400, 100), QPoint(200, 230)})
            QTest::mouseClick(client, Qt::LeftButton, {}, outside);
        QCOMPARE(game.game1->hits()->text(), QString::number(hitsToFinish));
        QCOMPARE(game.game1->points()->text(), QString::number(pointsAtStart));
        // A press on the wall released outside it is no click either.
        QTest::mousePress(game.game1->wall(), Qt::LeftButton, {}, QPoint(100, 60));
        QTest::mouseRelease(game.game1->wall(), Qt::LeftButton, {}, QPoint(-20, 60));
        QCOMPARE(game.game1->hits()->text(), QString::number(hitsToFinish));
    }
};

KLOVO_TEST_MAIN(TestGame1)
#include "test_game1.moc"
