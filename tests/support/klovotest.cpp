// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/klovotest.h"

#include "app/application.h"
#include "games/catalogue.h"
#include "scores/ranking.h"
#include "ui/formtimer.h"

#include <algorithm>
#include <csignal>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QSysInfo>
#include <QVersionNumber>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Asks the platform and the machine what they can do, and supplies helpers for tests: lookups of
// named children, rows for data-driven window tests and a way to watch a call abort. The windowing
// answers rest on the platform name, one of them on the Qt version too. A call expected to abort
// runs in a forked child whose stderr comes back through a pipe, and a second helper cuts the
// fault's words out of that text. The emulation answer decides whether a trial child has to be
// started through QProcess.
bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

bool platformPlacesWindowsAsAsked()
{
    return !onWayland();
}

bool platformActivatesWindowsOnRequest()
{
    return !onWayland();
}

const char* const noActivationReason =
    "the compositor activated no window of the program (no keyboard focus to give): "
    "no focus to follow, no key to press";

Activation activationOf(QWidget& window)
{
    // Once one window has been active, the compositor gives the focus, and a window
    // that does not get it fails. Before that, a shorter deadline decides that it
    // never does.
    static bool someWindowActive = false;
    static bool givenUp = false;
    someWindowActive = someWindowActive || QGuiApplication::focusWindow() != nullptr;
    const bool decided = someWindowActive || !onWayland();
    // Not QTest::qWaitForWindowActive: where the platform claims no activation (Qt's
    // wayland) it waits for the window to be exposed instead.
    const auto active = [&] { return QApplication::activeWindow() == window.window(); };
    if (!decided && givenUp)
        return active() ? Activation::Active : Activation::Never;
    if (QTest::qWaitFor(active, decided ? 30000 : 10000)) {
        someWindowActive = true;
        return Activation::Active;
    }
    if (decided)
        return Activation::NotInTime;
    givenUp = true;
    return Activation::Never;
}

bool platformKeepsAPromptOpen()
{
    return !onWayland() || QLibraryInfo::version() >= QVersionNumber(6, 5);
}

FormTimer* timerOf(QObject* window, const char* name)
{
    return window->findChild<FormTimer*>(QString::fromLatin1(name));
}

QLabel* labelOf(QObject* window, const QString& name)
{
    return window->findChild<QLabel*>(name);
}

QStringList focusOrderByTab(qsizetype stops)
{
    QStringList order;
    for (qsizetype stop = 0; stop < stops; ++stop) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            order << QStringLiteral("(no control has the focus)");
            break;
        }
        order << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return order;
}

void addDesignedWindowRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("menuBar");
    const QSize play(424, 306);
    const QSize side(312, 265);
    // The table grows by a row's pitch (360 twips) for each place past the sixth.
    const QSize table = side + QSize(0, 24 * std::max(0, highScorePlaces - 6));
    QTest::newRow("klovo") << "klovo"
                           << "Klovo" << play << true;
    for (int k = 1; k <= matchGameCount; ++k) {
        const char* window = matchGames[static_cast<std::size_t>(k - 1)].window;
        QTest::newRow(window) << QString::fromLatin1(window)
                              << QStringLiteral("Klovo-Game%1").arg(k) << play << true;
    }
    QTest::newRow("HighScoreTable") << "HighScoreTable"
                                    << "Klovo-High Scores" << table << false;
    QTest::newRow("About") << "About"
                           << "Klovo-About" << side << false;
}

QString programmingFaultOf(const std::function<void()>& call)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("(no pipe)");
    // The child works on its own copy of memory, so changes made by the call never reach the
    // parent; only the printed text and the exit status do.
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        // Qt Test's own handlers would report the fault as a failed test and go on,
        // or print a stack trace of the abort.
        qInstallMessageHandler(nullptr);
        std::signal(SIGABRT, SIG_DFL);
        call();
        // _exit skips exit handlers and static destructors, which belong to the parent's run.
        _exit(0);
    }
    // The parent's write end must be closed before reading: read() reports the end only when no
    // writer is left.
    close(pipeEnds[1]);
    QByteArray printed;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained, since a child that prints more than the pipe holds
    // blocks until someone reads.
    waitpid(child, &status, 0);
    // A normal return or death by another signal gives a null string, whatever was printed.
    const bool stopped = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
    return stopped ? QString::fromLocal8Bit(printed).trimmed() : QString();
}

QString programmingFaultLine(const std::function<void()>& call)
{
    const QString marker = QStringLiteral("programming fault: ");
    const QStringList lines = programmingFaultOf(call).split('\n');
    for (const QString& line : lines) {
        if (const qsizetype at = line.indexOf(marker); at >= 0)
            return line.mid(at + marker.size()).trimmed();
    }
    return QString();
}

QString emulation()
{
    // The kernel's own machine; an emulator answers uname() with the guest's.
    QFile arch(QStringLiteral("/proc/sys/kernel/arch"));
    if (!arch.open(QIODevice::ReadOnly))
        return QString();
    const QString kernel = QString::fromLatin1(arch.readAll()).trimmed();
    const QString code = QSysInfo::buildCpuArchitecture();
    // What each kernel runs natively: its own code and its family's 32-bit code.
    static const QHash<QString, QStringList> native = {
        {QStringLiteral("x86_64"), {QStringLiteral("x86_64"), QStringLiteral("i386")}},
        {QStringLiteral("aarch64"), {QStringLiteral("arm64"), QStringLiteral("arm")}},
        {QStringLiteral("s390x"), {QStringLiteral("s390x")}},
        {QStringLiteral("ppc64le"), {QStringLiteral("power64")}},
        {QStringLiteral("riscv64"), {QStringLiteral("riscv64")}},
    };
    const auto known = native.constFind(kernel);
    // A kernel that is not in the table counts as native. An arm64 program on an x86_64 kernel is
    // reported, an i386 one is not.
    if (known == native.constEnd() || known->contains(code))
        return QString();
    return QStringLiteral("this %1 program runs emulated on a %2 kernel (qemu-user)")
        .arg(code, kernel);
}

QString childProcessesRefused()
{
    // Worked out on the first call and kept, so the trial child is started at most once in a
    // process.
    static const QString refused = [] {
        const QString emulated = emulation();
        if (emulated.isEmpty())
            return QString();
        // A newer emulator may start children after all: then the tests run.
        QProcess child;
        child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
        if (child.waitForFinished(60000) && child.exitStatus() == QProcess::NormalExit &&
            child.exitCode() == 0)
            return QString();
        return QStringLiteral("QProcess cannot start a child here: %1, whose clone with "
                              "CLONE_PIDFD fails (%2)")
            .arg(emulated, child.errorString());
    }();
    return refused;
}
