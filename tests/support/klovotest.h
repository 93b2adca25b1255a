// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "app/application.h"
#include "tests/outside/kit/dialoganswer.h"
#include "tests/support/session.h"

#include <functional>
#include <QApplication>
#include <QStringList>
#include <QTest>

class FormTimer;
class QLabel;
class QWidget;

// What the windowing system leaves to the program. On Wayland the compositor places
// every window and decides which one is active: no centring to see, and a program's
// request to activate a window (activateWindow) is only a wish.
bool platformPlacesWindowsAsAsked();
bool platformActivatesWindowsOnRequest();

// Whether the window became active, waited for with a deadline. A compositor that
// gives the program's windows the keyboard focus (mutter, KWin) activates a window
// it has just shown; one with no keyboard (a headless Weston) never activates any.
// On Wayland a process none of whose windows has become active within the deadline
// is taken for such a compositor: Never, for a skip, at once from then on. On X11
// the program's own request always decides: Never does not happen there.
enum class Activation
{
    Active,
    NotInTime,
    Never
};
Activation activationOf(QWidget& window);
// Why a focus or key check skips where activationOf gave Never.
extern const char* const noActivationReason;

// Fails where the window did not become active, and skips the test where the
// compositor activates no window of the program at all.
#define KLOVO_VERIFY_ACTIVE_OR_SKIP(window)                                                        \
    do {                                                                                           \
        const Activation activation_ = activationOf(window);                                       \
        if (activation_ == Activation::Never)                                                      \
            QSKIP(noActivationReason);                                                             \
        QVERIFY2(activation_ == Activation::Active,                                                \
                 qPrintable((window).objectName() + QStringLiteral(" did not become active")));    \
    } while (false)
// Qt 6.4's wayland client crashes (in QWaylandInputDevice::textInput) once it
// paints the text cursor of a prompt left open on a compositor with no keyboard,
// as a headless one: only a prompt answered at once is safe there.
bool platformKeepsAPromptOpen();

// The six windows as designed, one _data() row each: name, caption, client (the
// area below the menu bar, in pixels at scale 1) and menuBar.
void addDesignedWindowRows();

FormTimer* timerOf(QObject* window, const char* name);

// Runs the call in a child process. Returns what the child printed when it stopped
// on a programming fault, or an empty string when the call returned normally.
QString programmingFaultOf(const std::function<void()>& call);
// The fault's own words: what follows "programming fault: " on its line of what
// the child printed. An emulator adds lines of its own about the abort.
QString programmingFaultLine(const std::function<void()>& call);
QLabel* labelOf(QObject* window, const QString& name);
// The controls the focus rests on, by name, from the focused one on, Tab pressed
// after each: stops names in all.
QStringList focusOrderByTab(qsizetype stops);

// A line that says this program runs emulated (qemu-user): the kernel's own
// architecture cannot run the code it was built for. Empty on a machine that runs
// it natively, the 32-bit code of a 64-bit kernel's family included.
QString emulation();
// Why QProcess cannot start a child here, or an empty string. qemu-user 7.2
// (Debian 12) refuses the clone with CLONE_PIDFD that QProcess uses, so there a
// test that starts the program skips with this reason; natively it never does.
QString childProcessesRefused();

// A test main that gives the windows the game's fonts, as the game itself does.
#define KLOVO_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        setUpApplication(app);                                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
