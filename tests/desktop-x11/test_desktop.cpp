// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The windows on a real X server, bare or under a desktop's window manager
// (tests/outside/kit/run-on-x.sh --wm): what only the server and the window manager
// decide, read back over a connection of the test's own. A window's place after
// it is hidden and shown again (moved meanwhile or not) or shown again while
// open, which window is in front and has the keyboard, the window manager's own
// close request, and what the window tells the desktop about itself.
#include "app/identity.h"
#include "games/countdown.h"
#include "games/gamewindow.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "shell/about.h"
#include "tests/desktop-x11/xdesktop.h"
#include "tests/desktop-x11/xstacking.h"
#include "tests/support/matchfixture.h"
#include "ui/formtimer.h"

#include <cstdio>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

namespace {

QPoint placeOf(const QWidget& window)
{
    return clientOriginOnX(window).value_or(QPoint(-1, -1));
}

// In front, with the X input focus, and Qt's active window: where a player's
// keys and eyes go.
bool inFrontAndActive(const QWidget& window)
{
    return inFrontOnDesktop(window) && hasInputFocusOnX(window) &&
           QApplication::activeWindow() == &window;
}

// What of it failed, for a failure's message.
QByteArray frontAndActive(const QWidget& window)
{
    const QWidget* active = QApplication::activeWindow();
    return QStringLiteral("%1: in front %2, X input focus %3, Qt's active window %4")
        .arg(window.objectName())
        .arg(inFrontOnDesktop(window) ? "yes" : "no", hasInputFocusOnX(window) ? "yes" : "no",
             active ? active->objectName() : QStringLiteral("none"))
        .toLocal8Bit();
}

#define VERIFY_IN_FRONT_AND_ACTIVE(window)                                                         \
    do {                                                                                           \
        if (!QTest::qWaitFor([&] { return inFrontAndActive(window); }, placedMs))                  \
            QFAIL(frontAndActive(window).constData());                                             \
    } while (false)

// The client area's place, once the window is viewable.
constexpr int placedMs = 10000;

// Hidden, and the window manager done with it: from here a show that trusts the
// platform's idea of the window's place would go wrong.
bool withdrawn(const QWidget& window)
{
    return withdrawnOnX(window);
}

// Types the text through XTest, into whichever window has the X input focus.
bool typeOnX(const QString& keys)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("type"), QStringLiteral("--delay"),
                              QStringLiteral("20"), keys}) == 0;
}

bool pressOnX(const QString& key)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}) == 0;
}

// A game to its time-out, with the main window hidden (and withdrawn) meanwhile.
void playThrough(MatchFixture& match, int game)
{
    Form& window = match.choose(game);
    if (!QTest::qWaitFor([&] { return clientOriginOnX(window) && withdrawn(match.klovo); },
                         placedMs))
        QFAIL(qPrintable(describeOnX(window) + "; " + describeOnX(match.klovo)));
    match.game(game)->seconds(gameSeconds);
    Session::settle();
}

// The windows a player opens and moves: the main window and the two side windows.
void addMovedWindowRows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "klovo";
    QTest::newRow("table") << "HighScoreTable";
    QTest::newRow("About") << "About";
}

// The window a row names, opened as a player opens it and on the screen.
Form& openOnX(MatchFixture& match, const QString& name)
{
    if (name == "HighScoreTable")
        MatchFixture::trigger(match.klovo, "mnuFileHigh");
    else if (name == "About")
        MatchFixture::trigger(match.klovo, "mnuHelpAbout");
    Form& form = match.forms.get(name);
    if (!QTest::qWaitFor([&] { return clientOriginOnX(form) && form.windowHandle()->isExposed(); },
                         placedMs))
        QTest::qFail(qPrintable(describeOnX(form)), __FILE__, __LINE__);
    return form;
}

// Moved by the player once it is drawn: the window manager (on a bare server the
// test itself) moves it, and the program hears of it. Where it went.
QPoint moveAsPlayer(Form& form)
{
    const QPoint first = placeOf(form);
    moveOnX(form, first + QPoint(57, 43));
    if (!QTest::qWaitFor(
            [&] { return placeOf(form) != first && form.geometry().topLeft() == placeOf(form); },
            placedMs))
        QTest::qFail(qPrintable(describeOnX(form)), __FILE__, __LINE__);
    return placeOf(form);
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The windows and the name prompt of the test before are gone from the server.
        Session::settle();
    }

    // Shown again, a window is where it was: never higher by its title bar, as
    // under a window manager that leaves a withdrawn window at its frame's place.
    void placeAfterHideAndShow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window, six games") << "klovo";
        QTest::newRow("main window, shown again at once") << "at once";
        QTest::newRow("table, four showings") << "HighScoreTable";
        QTest::newRow("About, four openings") << "About";
    }
    void placeAfterHideAndShow()
    {
        QFETCH(QString, window);
        MatchFixture match;
        QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(match.klovo), placedMs);
        if (window == "klovo") {
            const QPoint first = placeOf(match.klovo);
            // Two whole matches.
            for (int played = 0; played < 2 * Klovo::gameCount; ++played) {
                if (played == Klovo::gameCount)
                    MatchFixture::trigger(match.klovo, "mnuFileNew");
                playThrough(match, played % Klovo::gameCount + 1);
                if (QTest::currentTestFailed())
                    return;
                QTRY_COMPARE_WITH_TIMEOUT(placeOf(match.klovo), first, placedMs);
            }
        } else if (window == "at once") {
            // Shown again before the window manager has even begun the withdrawal.
            const QPoint first = placeOf(match.klovo);
            for (int showing = 2; showing <= 4; ++showing) {
                match.klovo.Hide();
                match.klovo.Show();
                if (!QTest::qWaitFor([&] { return inFrontOnDesktop(match.klovo); }, placedMs))
                    QFAIL(qPrintable(describeOnX(match.klovo)));
                QTRY_COMPARE_WITH_TIMEOUT(placeOf(match.klovo), first, placedMs);
            }
        } else if (window == "HighScoreTable") {
            MatchFixture::trigger(match.klovo, "mnuFileHigh");
            HighScoreTable& table = match.table();
            QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(table), placedMs);
            const QPoint first = placeOf(table);
            for (int showing = 2; showing <= 4; ++showing) {
                QTest::mouseClick(table.findChild<QPushButton*>("Command2"), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(withdrawn(table), placedMs);
                MatchFixture::trigger(match.klovo, "mnuFileHigh");
                QTRY_COMPARE_WITH_TIMEOUT(placeOf(table), first, placedMs);
            }
        } else {
            std::optional<QPoint> first;
            for (int opening = 1; opening <= 4; ++opening) {
                MatchFixture::trigger(match.klovo, "mnuHelpAbout");
                Form& about = match.forms.get<About>();
                QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(about), placedMs);
                if (!first)
                    first = placeOf(about);
                QTRY_COMPARE_WITH_TIMEOUT(placeOf(about), *first, placedMs);
                QTest::mouseClick(about.findChild<QPushButton*>("Command1"), Qt::LeftButton);
                Session::settle();
            }
        }
    }

    // Hidden before it is drawn, while a window manager may be placing its frame
    // (and has moved the window on the server), a window comes back where it was
    // shown: not where the frame happened to be.
    void placeWhenHiddenBeforeDrawn()
    {
        if (!windowManagerName().isEmpty())
            QSKIP("a window manager makes its own moves: this one is the test's, on a bare server");
        MatchFixture match;
        Form& about = match.forms.get<About>();
        about.Show();
        QVERIFY2(!about.windowHandle()->isExposed(), "drawn before the test could move it");
        const QPoint shown = about.geometry().topLeft();
        moveOnX(about, QPoint(0, 0));
        about.Hide();
        about.Show();
        QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(about), placedMs);
        QTRY_COMPARE_WITH_TIMEOUT(placeOf(about), shown, placedMs);
    }

    // Shown again while it is open (File > High Score with the table open), a
    // window the player moved stays where it is (the place kept for a hidden
    // window is not given back), and comes in front.
    void showAgainWhileOpen_data() { addMovedWindowRows(); }
    void showAgainWhileOpen()
    {
        QFETCH(QString, window);
        MatchFixture match;
        Form& form = openOnX(match, window);
        if (QTest::currentTestFailed())
            return;
        const QPoint moved = moveAsPlayer(form);
        if (QTest::currentTestFailed())
            return;
        if (window == "klovo")
            form.Show();
        else
            openOnX(match, window);
        // The program's own idea at once, then the server's.
        QCOMPARE(form.geometry().topLeft(), moved);
        VERIFY_IN_FRONT_AND_ACTIVE(form);
        QCOMPARE(placeOf(form), moved);
    }

    // Moved by the player, then moved on the server while hidden (as mutter leaves
    // a withdrawn window at its frame's place, a title bar higher), a window comes
    // back where the player left it: in the program's own idea too, at once, as a
    // window manager may place the window by it when it maps it again.
    void placeAfterMoveWhileHidden_data() { addMovedWindowRows(); }
    void placeAfterMoveWhileHidden()
    {
        QFETCH(QString, window);
        MatchFixture match;
        Form& form = openOnX(match, window);
        if (QTest::currentTestFailed())
            return;
        const QPoint moved = moveAsPlayer(form);
        if (QTest::currentTestFailed())
            return;
        form.Hide();
        QTRY_VERIFY_WITH_TIMEOUT(withdrawn(form), placedMs);
        const QPoint higher = moved - QPoint(0, 30);
        moveOnX(form, higher);
        QTRY_COMPARE_WITH_TIMEOUT(form.geometry().topLeft(), higher, placedMs);
        form.Show();
        QCOMPARE(form.geometry().topLeft(), moved);
        QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(form), placedMs);
        QTRY_COMPARE_WITH_TIMEOUT(placeOf(form), moved, placedMs);
    }

    // The name prompt comes up in front with the keyboard: the player types the
    // name at once, with no click, and Return answers. The table then shows in
    // front, active, with the name.
    void promptTakesKeysAtOnce()
    {
        MatchFixture match;
        match.useRealPrompt();
        QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(match.klovo), placedMs);
        // As a player would: each game chosen once the main window is back on
        // screen (hidden again before its map is done, the window manager may
        // still map it).
        // Scores that add up to a total that earns a place.
        const int score = TableDriver::designScore(lastPlace) / (Klovo::gameCount - 1) + 1;
        for (int game = 1; game < Klovo::gameCount; ++game) {
            match.play(game, QString::number(score));
            QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(match.klovo), placedMs);
        }
        bool promptActive = false;
        QByteArray promptState;
        bool typed = false;
        QString text;
        const DialogAnswer answer([&](QInputDialog& dialog) {
            promptActive = QTest::qWaitFor([&] { return inFrontAndActive(dialog); }, placedMs);
            promptState = frontAndActive(dialog);
            auto* box = dialog.findChild<QLineEdit*>();
            typed = promptActive && typeOnX(QStringLiteral("Ada")) &&
                    QTest::qWaitFor([&] { return box->text() == QLatin1String("Ada"); }, placedMs);
            text = box->text();
            // Return answers the prompt; the table's checks tell whether it did.
            if (!typed || !pressOnX(QStringLiteral("Return")))
                dialog.accept();
        });
        playThrough(match, Klovo::gameCount);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(answer.answered());
        QVERIFY2(promptActive, promptState.constData());
        QVERIFY2(typed, qPrintable("typed Ada, the prompt got \"" + text + '"'));
        HighScoreTable& table = match.table();
        const QString entry = QStringLiteral("Ada %1").arg(score * (Klovo::gameCount - 1));
        QVERIFY2(match.tableRows().contains(entry), qPrintable(match.tableRows().join(", ")));
        VERIFY_IN_FRONT_AND_ACTIVE(table);
    }

    // A side window asked for from the menu comes in front with the keyboard.
    void sideWindowsInFront_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("table") << "mnuFileHigh"
                               << "HighScoreTable";
        QTest::newRow("About") << "mnuHelpAbout"
                               << "About";
    }
    void sideWindowsInFront()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        MatchFixture match;
        VERIFY_IN_FRONT_AND_ACTIVE(match.klovo);
        for (int time = 1; time <= 2; ++time) {
            MatchFixture::trigger(match.klovo, qPrintable(item));
            VERIFY_IN_FRONT_AND_ACTIVE(match.forms.get(window));
            // Back to the main window, and the side window asked for again.
            match.klovo.activateWindow();
            match.klovo.raise();
            VERIFY_IN_FRONT_AND_ACTIVE(match.klovo);
        }
    }

    // The window manager's own close request on each window: a game is given up
    // (0 points, the main window back), the table hides and keeps its entries,
    // About unloads, the main window's ends the program.
    void windowManagersClose_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("game") << "game2";
        QTest::newRow("table") << "HighScoreTable";
        QTest::newRow("About") << "About";
        QTest::newRow("main window") << "klovo";
    }
    void windowManagersClose()
    {
        QFETCH(QString, window);
        MatchFixture match;
        QSignalSpy ended(&match.forms, &Forms::allUnloaded);
        QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(match.klovo), placedMs);
        Form* target = &match.klovo;
        if (window == "game2") {
            target = &match.choose(2);
            static_cast<GameWindow*>(target)->points()->setText("900");
        } else if (window == "HighScoreTable") {
            MatchFixture::trigger(match.klovo, "mnuFileHigh");
            target = &match.table();
        } else if (window == "About") {
            MatchFixture::trigger(match.klovo, "mnuHelpAbout");
            target = &match.forms.get<About>();
        }
        QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(*target), placedMs);
        closeAsWindowManagerDoes(*target);
        if (window == "game2") {
            QTRY_VERIFY_WITH_TIMEOUT(!match.forms.isLoaded("game2"), placedMs);
            QCOMPARE(match.klovo.GameScore(2)->text(), QStringLiteral("0"));
            QVERIFY(!match.klovo.Selgame(2)->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(match.klovo), placedMs);
        } else if (window == "HighScoreTable") {
            QTRY_VERIFY_WITH_TIMEOUT(!match.table().isVisible(), placedMs);
            QVERIFY(match.forms.isLoaded("HighScoreTable"));
            QCOMPARE(match.table().TopName(0)->text(), designTable().names[0]);
            QVERIFY(match.klovo.isVisible());
        } else if (window == "About") {
            QTRY_VERIFY_WITH_TIMEOUT(!match.forms.isLoaded("About"), placedMs);
            QVERIFY(match.klovo.isVisible());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, placedMs);
            QVERIFY(match.forms.loadedNames().isEmpty());
        }
    }

    // The title, class and icon the desktop shows for each window.
    void whatTheDesktopIsTold_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << ""
                                     << "klovo";
        QTest::newRow("table") << "mnuFileHigh"
                               << "HighScoreTable";
        QTest::newRow("About") << "mnuHelpAbout"
                               << "About";
        QTest::newRow("game") << ""
                              << "game3";
    }
    void whatTheDesktopIsTold()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        MatchFixture match;
        if (!item.isEmpty())
            MatchFixture::trigger(match.klovo, qPrintable(item));
        Form& form = window == "game3" ? match.choose(3) : match.forms.get(window);
        QTRY_VERIFY_WITH_TIMEOUT(clientOriginOnX(form), placedMs);
        QCOMPARE(netWmNameOnX(form), form.windowTitle());
        QCOMPARE(wmClassOnX(form).section(',', 1), QString::fromLatin1(identity::executable));
        const QList<QSize> sizes = iconSizesOnX(form);
        for (int size : {16, 22, 24, 32, 48, 64})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!canReadXStacking()) {
        std::printf("SKIPPED: needs Qt's xcb platform and a build with Xlib\n");
        return 77;
    }
    setUpApplication(app);
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop.moc"
