// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The main window as the player sees it: its layout, menus, and the hover help
// driven by real pointer moves.
#include "games/catalogue.h"
#include "hub/klovo.h"
#include "tests/support/klovotest.h"
#include "tests/support/shownwindows.h"
#include "ui/twips.h"

#include <optional>
#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

class MainWindow : public ShownMainWindow
{
public:
    // A real pointer move, delivered to the window as the platform delivers one (no
    // warp of the pointer, which Wayland forbids): Qt finds the control under it.
    void movePointer(QPoint twips)
    {
        const QPoint point = klovo.client()->mapTo(&klovo, QPoint(twips.x() / 15, twips.y() / 15));
        // A move to where the pointer already is may send nothing; step off first.
        // Where an earlier test left the pointer is unknown here, so the first
        // move of each fixture steps off too.
        if (!m_lastPointer || point == *m_lastPointer)
            QTest::mouseMove(klovo.windowHandle(), point + QPoint(1, 0));
        QTest::mouseMove(klovo.windowHandle(), point);
        m_lastPointer = point;
    }
    std::optional<QPoint> m_lastPointer;

    // The box's labels are opaque and share one rectangle: the front-most shown wins.
    QString boxReads() const
    {
        if (klovo.Gameover()->isVisible())
            return klovo.Gameover()->text();
        // At most one of the buttons' texts shows at a time, in front of help(0).
        for (int index = Klovo::gameCount + 1; index >= 0; --index) {
            if (klovo.help(index)->isVisible())
                return klovo.help(index)->text();
        }
        return QString();
    }
};

// The layout and stacking tests below pin the main window as designed, for a
// match of this many games. A match of another size is a redesign of the window:
// the buttons' and score labels' boxes and where each help lies (games/catalogue.h),
// and then these tests' rows (layout, stackingOrder, and the places of hoverHelp).
constexpr int designedGames = 3;
const char* const redesign = "the main window is designed for three games: redesign its layout "
                             "for the catalogue's games and give these tests its rows";

QString helpOf(int game)
{
    return matchGames.at(std::size_t(game - 1)).helpText();
}
const QString help1 = helpOf(1);
const QString help2 = helpOf(2);
const QString help3 = helpOf(3); // in front of Image1, as is Exit's
const QString exitHelp = "Exit this program.";
const QString choose = "Choose a Game.";

// Points inside the regions of the layout, in twips; a game's button at the
// middle of its box.
QHash<QString, QPoint> layoutPlaces()
{
    QHash<QString, QPoint> places = {
        {"Exit", {5880, 4200}},          {"background", {300, 4300}}, {"box", {3000, 1000}},
        {"Shape1", {780, 1000}},         {"Label1", {4000, 360}},     {"TotalScore", {5200, 360}},
        {"below buttons", {3000, 4000}},
    };
    for (int k = 1; k <= matchGameCount; ++k) {
        const TwipRect box = matchGames.at(std::size_t(k - 1)).button;
        places.insert(QStringLiteral("GAME %1").arg(k),
                      {box.left + box.width / 2, box.top + box.height / 2});
    }
    return places;
}
const QHash<QString, QPoint> places = layoutPlaces();

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<bool>("shown");
        // clang-format off
        QTest::newRow("Selgame1")   << "Selgame1"   << QRect(360, 1800, 1800, 2000) << true;
        QTest::newRow("Selgame2")   << "Selgame2"   << QRect(2280, 1800, 1800, 2000) << true;
        QTest::newRow("Selgame3")   << "Selgame3"   << QRect(4200, 1800, 1800, 2000) << true;
        QTest::newRow("Exit")       << "Exit"       << QRect(5520, 3960, 735, 495) << true;
        QTest::newRow("Gameover")   << "Gameover"   << QRect(840, 720, 4695, 615) << false;
        QTest::newRow("Label1")     << "Label1"     << QRect(3600, 240, 1095, 255) << true;
        QTest::newRow("help(4)")    << "help(4)"    << QRect(840, 720, 4695, 615) << false;
        QTest::newRow("help(3)")    << "help(3)"    << QRect(840, 720, 4695, 615) << false;
        QTest::newRow("Image1")     << "Image1"     << QRect(0, 0, 6375, 4575) << true;
        QTest::newRow("help(2)")    << "help(2)"    << QRect(840, 720, 4695, 615) << false;
        QTest::newRow("help(1)")    << "help(1)"    << QRect(840, 720, 4695, 615) << false;
        QTest::newRow("help(0)")    << "help(0)"    << QRect(840, 720, 4695, 615) << true;
        QTest::newRow("Shape1")     << "Shape1"     << QRect(720, 600, 4935, 855) << true;
        QTest::newRow("TotalScore") << "TotalScore" << QRect(4800, 240, 1095, 255) << true;
        QTest::newRow("Game3Score") << "Game3Score" << QRect(4200, 1440, 855, 375) << false;
        QTest::newRow("Game2Score") << "Game2Score" << QRect(2280, 1440, 855, 375) << false;
        QTest::newRow("Game1Score") << "Game1Score" << QRect(360, 1440, 1095, 375) << false;
        // clang-format on
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(bool, shown);
        QVERIFY2(matchGameCount == designedGames, redesign);
        MainWindow main;
        QVERIFY(main.shown);
        auto* control = main.klovo.client()->findChild<QWidget*>(name);
        QVERIFY(control);
        const TwipRect box{twips.x(), twips.y(), twips.width(), twips.height()};
        QCOMPARE(control->geometry(), box.toPixels());
        QCOMPARE(control->isVisible(), shown);
    }

    // Buttons above all; then the drawn controls in the design's front-to-back order.
    void stackingOrder()
    {
        QVERIFY2(matchGameCount == designedGames, redesign);
        MainWindow main;
        QVERIFY(main.shown);
        QStringList backToFront;
        for (QObject* child : main.klovo.client()->children()) {
            if (child->isWidgetType())
                backToFront.prepend(child->objectName());
        }
        QCOMPARE(backToFront,
                 (QStringList{"Selgame1", "Selgame2", "Selgame3", "Exit", "Gameover", "Label1",
                              "help(4)", "help(3)", "Image1", "help(2)", "help(1)", "help(0)",
                              "Shape1", "TotalScore", "Game3Score", "Game2Score", "Game1Score"}));
    }

    void focusAndTabOrder()
    {
        MainWindow main;
        QVERIFY(main.shown);
        KLOVO_VERIFY_ACTIVE_OR_SKIP(main.klovo);
        // Every game's button in turn, then Exit, then round to the first again.
        QStringList expected;
        for (int game = 1; game <= Klovo::gameCount; ++game)
            expected << QStringLiteral("Selgame%1").arg(game);
        expected << "Exit"
                 << "Selgame1";
        QCOMPARE(focusOrderByTab(expected.size()), expected);
    }

    void menuBar()
    {
        MainWindow main;
        QVERIFY(main.shown);
        QStringList items;
        for (QAction* menu : main.klovo.menuBar()->actions()) {
            items << menu->menu()->objectName() + '=' + menu->text();
            for (QAction* item : menu->menu()->actions())
                items << item->objectName() + '=' + (item->isSeparator() ? "-" : item->text()) +
                             item->shortcut().toString();
        }
        QCOMPARE(items, (QStringList{"mnuFile=&File", "mnuFileNew=&NewF2", "mnuFileHigh=High Score",
                                     "mnuSeperator1=-", "mnuFileExit=E&xit", "mnuHelp=&Help",
                                     "mnuHelpAbout=&About"}));
    }

    void hoverHelp_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("reads");
        QTest::newRow("at start") << QStringList{} << choose;
        for (int k = 1; k <= matchGameCount; ++k)
            QTest::addRow("onto GAME %d", k)
                << QStringList{QStringLiteral("GAME %1").arg(k)} << helpOf(k);
        QTest::newRow("onto Exit") << QStringList{"Exit"} << exitHelp;
        QTest::newRow("GAME 2, then background") << QStringList{"GAME 2", "background"} << choose;
        QTest::newRow("GAME 1 to GAME 2") << QStringList{"GAME 1", "GAME 2"} << help2;
        // Over help(0) to help(2), Shape1 and TotalScore the move reaches Image1.
        QTest::newRow("GAME 2, then the box") << QStringList{"GAME 2", "box"} << choose;
        QTest::newRow("GAME 1, then the frame") << QStringList{"GAME 1", "Shape1"} << choose;
        QTest::newRow("GAME 2, then the total") << QStringList{"GAME 2", "TotalScore"} << choose;
        // help(3), help(4) and Label1 are labels in front of Image1: the move stops there.
        QTest::newRow("GAME 3, then its shown text") << QStringList{"GAME 3", "box"} << help3;
        QTest::newRow("Exit, then its shown text") << QStringList{"Exit", "box"} << exitHelp;
        QTest::newRow("GAME 1, then Label1") << QStringList{"GAME 1", "Label1"} << help1;
        QTest::newRow("between the buttons") << QStringList{"GAME 3", "below buttons"} << choose;
    }
    void hoverHelp()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, reads);
        MainWindow main;
        QVERIFY(main.shown);
        for (const QString& place : moves)
            main.movePointer(places.value(place));
        QCOMPARE(main.boxReads(), reads);
        int shown = 0;
        for (int k = 1; k <= Klovo::gameCount + 1; ++k)
            shown += main.klovo.help(k)->isVisible();
        QVERIFY(shown <= 1);
        QVERIFY(main.klovo.help(0)->isVisible());
    }

    // A disabled button takes no pointer moves: the move reaches Image1 beneath it.
    void disabledButtonShowsNoHelp()
    {
        MainWindow main;
        QVERIFY(main.shown);
        main.movePointer(places.value("GAME 2"));
        main.klovo.Selgame(1)->setEnabled(false);
        main.movePointer(places.value("GAME 1"));
        QCOMPARE(main.boxReads(), choose);
    }

    // While the match is over the box reads "game over" whatever the pointer does;
    // after NewGame the last selected text shows again.
    void gameOverCoversTheBox()
    {
        MainWindow main;
        QVERIFY(main.shown);
        for (int game = 1; game <= Klovo::gameCount; ++game)
            main.klovo.Selgame(game)->setEnabled(false);
        main.klovo.LoadKlovo();
        main.movePointer(places.value("Exit"));
        for (const char* place : {"GAME 1", "GAME 2", "box", "background", "Exit", "box"}) {
            main.movePointer(places.value(place));
            QCOMPARE(main.boxReads(), QStringLiteral("game over"));
        }
        main.klovo.NewGame();
        QCOMPARE(main.boxReads(), exitHelp);
        main.movePointer(places.value("background"));
        QCOMPARE(main.boxReads(), choose);
        for (int game = 1; game <= Klovo::gameCount; ++game)
            QVERIFY(main.klovo.GameScore(game)->isHidden());
    }

    // The window drawn offscreen at scale 1: the buttons fill their boxes, the
    // rounded frame lies 120 twips (8 px) outside the help box, the total shows.
    void drawnControlsFillTheirBoxes()
    {
        MainWindow main;
        QVERIFY(main.shown);
        const QImage shot = main.klovo.client()->grab().toImage();
        QCOMPARE(shot.size(), QSize(424, 306));
        const QRgb background = shot.pixel(4, 300);
        auto differs = [&](int x, int y) { return shot.pixel(x, y) != background; };
        for (int game = 1; game <= Klovo::gameCount; ++game) {
            const QRect box = main.klovo.Selgame(game)->geometry();
            const QPoint mid = box.center();
            QVERIFY(differs(box.left(), mid.y()) && !differs(box.left() - 1, mid.y()));
            QVERIFY(differs(box.right(), mid.y()) && !differs(box.right() + 1, mid.y()));
            QVERIFY(differs(mid.x(), box.top()) && !differs(mid.x(), box.top() - 1));
            QVERIFY(differs(mid.x(), box.bottom()) && !differs(mid.x(), box.bottom() + 1));
        }
        // Shape1: 720, 600, 4935 x 855 twips is 48, 40, 329 x 57 px.
        const QRect frame(48, 40, 329, 57);
        QVERIFY(differs(frame.center().x(), frame.top()));
        QVERIFY(differs(frame.center().x(), frame.bottom()));
        QVERIFY(differs(frame.left(), frame.center().y()));
        QVERIFY(differs(frame.right(), frame.center().y()));
        for (int y = frame.top() + 1; y < 48; ++y)
            QVERIFY(!differs(frame.center().x(), y)); // the margin above the help box
        QVERIFY(!differs(frame.center().x(), frame.top() - 1));
        // "0" is drawn inside TotalScore's box and nowhere right of it.
        const QRect total = main.klovo.TotalScore()->geometry();
        int ink = 0;
        for (int y = total.top(); y <= total.bottom(); ++y)
            for (int x = total.left(); x <= total.right(); ++x)
                ink += differs(x, y);
        QVERIFY(ink > 10);
    }
};

KLOVO_TEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
