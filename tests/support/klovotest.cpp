// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/klovotest.h"

#include "app/application.h"
#include "app/windows.h"
#include "games/catalogue.h"
#include "ui/formtimer.h"

#include <csignal>
#include <QLabel>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

float ScriptedRandom::Rnd()
{
    ++drawsTaken;
    if (draws.empty()) {
        ranOut = true;
        return 0.0f;
    }
    const float draw = draws.front();
    draws.pop_front();
    return draw;
}

float LoggedRandom::Rnd()
{
    log << "draw";
    if (m_values.empty())
        return 0.0f;
    const float value = m_values.front();
    m_values.pop_front();
    return value;
}

QString ScriptedPrompt::InputBox(QWidget* parent, const QString& message, const QString& title)
{
    calls.append({parent, message, title});
    if (whileOpen)
        whileOpen();
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

KlovoFixture::KlovoFixture()
    : random([this]() -> ScriptedRandom& {
          auto owned = std::make_unique<ScriptedRandom>();
          ScriptedRandom& ref = *owned;
          forms.setRandom(std::move(owned));
          return ref;
      }()),
      prompt([this]() -> ScriptedPrompt& {
          auto owned = std::make_unique<ScriptedPrompt>();
          ScriptedPrompt& ref = *owned;
          forms.setPrompt(std::move(owned));
          return ref;
      }())
{
    defineKlovoWindows(forms);
}

void KlovoFixture::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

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

void addDesignedWindowRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("menuBar");
    const QSize play(424, 306);
    const QSize side(312, 265);
    QTest::newRow("klovo") << "klovo"
                           << "Klovo" << play << true;
    for (int k = 1; k <= matchGameCount; ++k) {
        const char* window = matchGames[static_cast<std::size_t>(k - 1)].window;
        QTest::newRow(window) << QString::fromLatin1(window)
                              << QStringLiteral("Klovo-Game%1").arg(k) << play << true;
    }
    QTest::newRow("HighScoreTable") << "HighScoreTable"
                                    << "Klovo-High Scores" << side << false;
    QTest::newRow("About") << "About"
                           << "Klovo-About" << side << false;
}

QString programmingFaultOf(const std::function<void()>& call)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("(no pipe)");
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
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray printed;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const bool stopped = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
    return stopped ? QString::fromLocal8Bit(printed).trimmed() : QString();
}
