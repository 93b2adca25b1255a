// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The forms layer: windows by name, load on touch, unload from inside a handler,
// the end of the program, timers, chance and the name prompt.
#include "app/windows.h"
#include "games/catalogue.h"
#include "games/game2.h"
#include "games/game3.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "tests/support/klovotest.h"
#include "ui/formtimer.h"
#include "ui/picture.h"
#include "ui/random.h"

#include <map>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void touchLoadsHiddenOnce()
    {
        Session fixture;
        QSignalSpy loaded(&fixture.forms, &Forms::loaded);
        QVERIFY(!fixture.forms.isLoaded("HighScoreTable"));
        Form& table = fixture.forms.get("HighScoreTable");
        QVERIFY(!table.isVisible());
        QCOMPARE(&fixture.forms.get("HighScoreTable"), &table);
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(table.objectName(), QStringLiteral("HighScoreTable"));
    }

    // The tests walk every window through this list, so it holds each once: the
    // main window, the match's games in order, the table and About.
    void registryNamesEveryWindowOnce()
    {
        QStringList expected{"klovo"};
        for (const MatchGame& game : matchGames)
            expected << QString::fromLatin1(game.window);
        expected << "HighScoreTable"
                 << "About";
        QCOMPARE(klovoWindowNames(), expected);
    }

    // A window reached by its type is the one defined under its name; a type or a
    // name that was never defined stops the program in every build type.
    void lookupByType()
    {
        Session fixture;
        QCOMPARE(&fixture.forms.get<HighScoreTable>(), &fixture.forms.get("HighScoreTable"));
        QCOMPARE(fixture.forms.nameOf<Game3>(), QStringLiteral("game3"));
        struct NeverDefined : Form
        {
        };
        QVERIFY(programmingFaultOf([&fixture] {
                    fixture.forms.get<NeverDefined>();
                }).contains("no window of type"));
        // The game after the match's last one: never defined.
        const QString pastTheMatch = QStringLiteral("game%1").arg(Klovo::gameCount + 1);
        QVERIFY(programmingFaultOf([&] {
                    fixture.forms.get(pastTheMatch);
                }).contains(QStringLiteral("no window is named \"%1\"").arg(pastTheMatch)));
        QVERIFY(!fixture.forms.isLoaded(pastTheMatch));
    }

    // A control array reached outside its indexes is a programming fault too, with
    // the control named as the design spells it.
    void badControlIndexFailsLoudly_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("fault");
        const auto outside = [](const char* array, int index) {
            const QString control = QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
            QTest::newRow(qPrintable(control)) << index << QStringLiteral("no control ") + control;
        };
        // Just past each end: Selgame(0), GameScore(4), help(5) with three games,
        // TopName(5) with five places.
        outside("Selgame", 0);
        outside("GameScore", Klovo::gameCount + 1);
        outside("help", Klovo::gameCount + 2);
        outside("cell", 19);
        outside("Image1", -1);
        outside("TopName", highScorePlaces);
        outside("TopScore", highScorePlaces);
    }
    void badControlIndexFailsLoudly()
    {
        QFETCH(int, index);
        QFETCH(QString, fault);
        Session fixture;
        const QString array = fault.section(' ', 2).section('(', 0, 0);
        const std::map<QString, std::function<void()>> reach = {
            {"Selgame", [&] { fixture.window<Klovo>().Selgame(index); }},
            {"GameScore", [&] { fixture.window<Klovo>().GameScore(index); }},
            {"help", [&] { fixture.window<Klovo>().help(index); }},
            {"cell", [&] { fixture.window<Game2>().cell(index); }},
            {"Image1", [&] { fixture.window<Game2>().Image1(index); }},
            {"TopName", [&] { fixture.window<HighScoreTable>().TopName(index); }},
            {"TopScore", [&] { fixture.window<HighScoreTable>().TopScore(index); }},
        };
        // Loaded here, not in the forked child: a child that is only a copy of the
        // calling thread must not make windows on a platform whose other threads
        // (a Wayland connection's) it did not inherit.
        fixture.window<Klovo>();
        fixture.window<Game2>();
        fixture.window<HighScoreTable>();
        QCOMPARE(programmingFaultLine(reach.at(array)), fault);
    }

    // A picture the program does not carry can only be a programming fault.
    void missingPictureFailsLoudly()
    {
        QVERIFY(programmingFaultOf([] {
                    LoadPicture(":/pictures/none.png");
                }).contains("no picture at :/pictures/none.png"));
        QVERIFY(LoadPicture(":/pictures/wall.png"));
    }

    void windowsHaveTheirDesignGeometry_data() { addDesignedWindowRows(); }
    // The client area below the menu bar is the design size, the window cannot be
    // resized and has no minimise or maximise button, and it opens centred.
    void windowsHaveTheirDesignGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(bool, menuBar);
        Session fixture;
        Form& window = fixture.forms.get(name);
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.client()->size(), client);
        QCOMPARE(window.client()->geometry().top(),
                 menuBar ? window.menuBar()->geometry().bottom() + 1 : 0);
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
        if (!platformPlacesWindowsAsAsked())
            QSKIP("the compositor places the windows: no centring to check");
        const QPoint screenCentre = window.screen()->availableGeometry().center();
        QVERIFY((window.frameGeometry().center() - screenCentre).manhattanLength() <= 2);
    }

    // Hide keeps every value and the place where the player left the window,
    // also where the window was moved while hidden, as some X window managers
    // leave a withdrawn window at its frame's place.
    void hideKeepsValuesAndPlace_data()
    {
        QTest::addColumn<bool>("movedWhileHidden");
        QTest::newRow("hidden and shown") << false;
        QTest::newRow("moved while hidden") << true;
    }
    void hideKeepsValuesAndPlace()
    {
        QFETCH(bool, movedWhileHidden);
        if (movedWhileHidden && !platformPlacesWindowsAsAsked())
            QSKIP("the compositor places the windows: a client cannot move one, hidden or not");
        Session fixture;
        Form& about = fixture.forms.get("About");
        about.Show();
        // The player can move a window once it is drawn.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        about.move(about.pos() + QPoint(40, 30));
        const QPoint moved = about.pos();
        labelOf(&about, "Label4")->setText("changed");
        about.Hide();
        if (movedWhileHidden)
            about.move(moved - QPoint(0, 30));
        about.Show();
        // A compositor that places windows itself tells no place to keep.
        if (platformPlacesWindowsAsAsked())
            QCOMPARE(about.pos(), moved);
        QCOMPARE(labelOf(&about, "Label4")->text(), QStringLiteral("changed"));
    }

    // The About window's Exit unloads its own window from inside the click: the
    // window must be gone from the registry at once and deleted safely afterwards.
    void unloadFromOwnHandler()
    {
        Session fixture;
        fixture.forms.get("klovo").Show();
        QPointer<Form> about = &fixture.forms.get("About");
        about->Show();
        QTest::mouseClick(about->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY(!fixture.forms.isLoaded("About"));
        QVERIFY(about && !about->isVisible() && !about->isLoaded());
        Session::settle();
        QVERIFY(!about);
        Form& fresh = fixture.forms.get("About");
        QCOMPARE(labelOf(&fresh, "Label4")->text(), QStringLiteral("The Klovo developers"));
    }

    void unloadStopsTimersAndIsIdempotent()
    {
        Session fixture;
        Form& game = fixture.forms.get("game1");
        FormTimer* timer = timerOf(&game, "Timer1");
        QVERIFY(timer->isRunning());
        fixture.forms.unload("game1");
        QVERIFY(!timer->isRunning());
        QSignalSpy unloaded(&fixture.forms, &Forms::unloaded);
        fixture.forms.unload("game1");
        fixture.forms.unload("About");
        QCOMPARE(unloaded.count(), 0);
    }

    // The program ends exactly when no window is loaded: not before, and once.
    void allUnloadedWhenTheLastGoes()
    {
        Session fixture;
        QSignalSpy ended(&fixture.forms, &Forms::allUnloaded);
        fixture.forms.get("klovo");
        fixture.forms.get("About");
        fixture.forms.unload("klovo");
        QCOMPARE(ended.count(), 0);
        fixture.forms.unload("About");
        QCOMPARE(ended.count(), 1);
        QVERIFY(fixture.forms.loadedNames().isEmpty());
    }

    void timerInterval_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("running");
        QTest::newRow("one second") << 1000 << 1000 << true;
        QTest::newRow("quarter second") << 250 << 250 << true;
        QTest::newRow("one ms runs at the shortest period") << 1 << 16 << true;
        QTest::newRow("zero stops") << 0 << 0 << false;
    }
    void timerInterval()
    {
        QFETCH(int, interval);
        QFETCH(int, period);
        QFETCH(bool, running);
        QObject owner;
        FormTimer timer(&owner, "Timer1", 1000);
        timer.setInterval(interval);
        QCOMPARE(timer.Interval(), interval);
        QCOMPARE(timer.isRunning(), running);
        if (running)
            QCOMPARE(timer.periodMs(), period);
    }

    // Real ticks through the real event loop: a tick whose handler waits in the
    // modal prompt must not hold back the timer's next ticks, which run inside the
    // prompt's own loop.
    void ticksGoOnUnderAPromptOfTheirOwn()
    {
        if (!platformKeepsAPromptOpen())
            QSKIP("Qt 6.4's wayland client crashes painting the text cursor of a prompt left open "
                  "here");
        QWidget parent;
        parent.show();
        FormTimer timer(&parent, "Timer1", FormTimer::shortestPeriodMs);
        int ticks = 0;
        int ticksInsideThePrompt = 0;
        bool inside = false;
        bool answered = false;
        DialogAnswer answer([&](QInputDialog& dialog) {
            (void)QTest::qWaitFor([&] { return ticksInsideThePrompt >= 3; }, 10000);
            dialog.accept();
            answered = true;
        });
        DialogPrompt prompt;
        connect(&timer, &FormTimer::Timer, &parent, [&] {
            ++ticks;
            if (inside) {
                ++ticksInsideThePrompt;
                return;
            }
            if (ticks > 1)
                return;
            inside = true;
            prompt.InputBox(&parent, "message", "KLOVO");
            inside = false;
            timer.setInterval(0);
        });
        QVERIFY(QTest::qWaitFor([&] { return answered && !inside; }, 20000));
        QVERIFY2(ticksInsideThePrompt >= 3, qPrintable(QString::number(ticksInsideThePrompt)));
    }

    // The last hit stops the countdown: a tick that was already on its way when the
    // timer stopped must not count once more.
    void aTickOnItsWayWhenStoppedIsDropped()
    {
        QObject owner;
        FormTimer timer(&owner, "Timer1", 1000);
        int ticks = 0;
        connect(&timer, &FormTimer::Timer, &owner, [&ticks] { ++ticks; });
        auto* clock = timer.findChild<QTimer*>();
        QVERIFY(clock);
        QVERIFY(QMetaObject::invokeMethod(clock, "timeout"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ticks, 1);
        QVERIFY(QMetaObject::invokeMethod(clock, "timeout"));
        timer.setInterval(0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(ticks, 1);
    }

    // floor(r * 18) + 1 must stay within 1..18 for every draw the generator can give.
    void drawsStayBelowOne()
    {
        ClockRandom random;
        random.seed(12345);
        float highest = 0;
        for (int draw = 0; draw < 200000; ++draw) {
            const float r = random.Rnd();
            QVERIFY(r >= 0.0f && r < 1.0f);
            highest = std::max(highest, r);
        }
        QVERIFY(highest > 0.999f);
    }

    void reseedingRepeatsOnlyTheSameSeed()
    {
        ClockRandom first;
        ClockRandom second;
        first.seed(1);
        second.seed(1);
        QCOMPARE(first.Rnd(), second.Rnd());
        second.seed(2);
        QVERIFY(first.Rnd() != second.Rnd());
    }

    void dialogPrompt_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("returned");
        QTest::newRow("OK") << true << "Ada"
                            << "Ada";
        QTest::newRow("OK on empty") << true << ""
                                     << "";
        QTest::newRow("Cancel") << false << "Ada"
                                << "";
    }
    // The real prompt: modal for the whole application, its message and title, an
    // empty field when it opens, and Cancel returns an empty text.
    void dialogPrompt()
    {
        QFETCH(bool, accept);
        QFETCH(QString, typed);
        QFETCH(QString, returned);
        QWidget parent;
        parent.show();
        QString title;
        Qt::WindowModality modality = Qt::NonModal;
        QString opened = QStringLiteral("(no field)");
        DialogAnswer answer([&](QInputDialog& dialog) {
            title = dialog.windowTitle();
            modality = dialog.windowModality();
            if (auto* field = dialog.findChild<QLineEdit*>())
                opened = field->text();
            // Nothing typed: the field is accepted as it opened.
            if (!typed.isEmpty())
                dialog.setTextValue(typed);
            accept ? dialog.accept() : dialog.reject();
        });
        DialogPrompt prompt;
        QCOMPARE(prompt.InputBox(&parent, "message", "KLOVO"), returned);
        QCOMPARE(title, QStringLiteral("KLOVO"));
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(opened, QString());
    }
};

KLOVO_TEST_MAIN(TestForms)
#include "test_forms.moc"
