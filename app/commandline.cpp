// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/commandline.h"

#include "app/identity.h"

#include <cstdio>
#include <cstdlib>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace {

// Qt's own options, which QApplication reads and removes later: the parser must
// let them pass. Those in the first list take a value.
const char* const qtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowicon",
                                          "icon",
                                          "qwindowtitle",
                                          "title",
                                          "session",
                                          "display",
                                          "name",
                                          "style",
                                          "stylesheet",
                                          "qmljsdebugger",
                                          "visual",
                                          "ncols",
                                          "cmap",
                                          "fn",
                                          "font",
                                          "bg",
                                          "background",
                                          "fg",
                                          "foreground",
                                          "btn",
                                          "button",
                                          "im",
                                          "inputstyle"};
const char* const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

QStringList startupMessages;

void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        startupMessages.append(message);
        return;
    }
    const auto describe = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value ? QStringLiteral("%1=\"%2\"")
                                     .arg(QLatin1String(variable), QString::fromLocal8Bit(value))
                               : QStringLiteral("%1 unset").arg(QLatin1String(variable));
    };
    printLine(stderr, QStringLiteral("%1: cannot open a display (%2, %3); start it from a "
                                     "desktop session.")
                          .arg(QLatin1String(identity::executable), describe("DISPLAY"),
                               describe("WAYLAND_DISPLAY")));
    // No abort and no core file: nothing of the game has run yet.
    std::_Exit(1);
}

} // namespace

std::optional<int> answerCommandLine(int argc, char* argv[])
{
    if (argc <= 1)
        return std::nullopt;

    // A core application needs no display, so --help works without one.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(identity::executable));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(identity::version));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1 %2: %3. The game itself takes no arguments.")
            .arg(QLatin1String(identity::name), QLatin1String(identity::version),
                 QLatin1String(identity::summary)));
    // Qt's options are single-dash words (-platform offscreen), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    for (const char* name : qtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = QLatin1String(identity::executable);
    if (!parser.parse(QCoreApplication::arguments())) {
        printLine(stderr,
                  QStringLiteral("%1: %2 (try '%1 --help')").arg(program, parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        printLine(stdout, parser.helpText().trimmed());
        return 0;
    }
    if (parser.isSet(version)) {
        printLine(stdout, QStringLiteral("%1 %2").arg(program, QLatin1String(identity::version)));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printLine(stderr, QStringLiteral("%1: takes no arguments, but was given '%2' (try '%1 "
                                         "--help')")
                              .arg(program, parser.positionalArguments().join(QLatin1Char(' '))));
        return 2;
    }
    return std::nullopt;
}

void exitCleanlyWithoutDisplay()
{
    qInstallMessageHandler(startupMessageHandler);
}

void restoreMessages()
{
    qInstallMessageHandler(nullptr);
    for (const QString& message : std::exchange(startupMessages, {}))
        printLine(stderr, message);
}
