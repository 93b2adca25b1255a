// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/commandline.h"

#include "app/identity.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <thread>

namespace {

// Qt's own options, which QApplication reads and removes later: the parser must
// let them pass. --help-all lists those Qt documents, in Qt's words; the rest
// are accepted unlisted.
struct QtOption
{
    const char* name;
    const char* valueName;   // nullptr for a flag
    const char* description; // nullptr for one never listed
};
const QtOption qtOptions[] = {
    {"qmljsdebugger", "value",
     "Activates the QML/JS debugger on the given port. The value must be of format "
     "port:1234[,block]. \"block\" makes the application wait for a connection."},
    {"platform", "platformName[:options]",
     "QPA plugin. See QGuiApplication documentation for available options for each plugin."},
    {"platformpluginpath", "path", "Path to the platform plugins."},
    {"platformtheme", "theme", "Platform theme."},
    {"plugin", "plugin", "Additional plugins to load; the option may be given more than once."},
    {"qwindowgeometry", "geometry",
     "Window geometry for the main window, using the X11-syntax, like 100x100+50+50."},
    {"qwindowicon", "icon", "Default window icon."},
    {"qwindowtitle", "title", "Title of the first window."},
    {"reverse", nullptr,
     "Sets the application's layout direction to Qt::RightToLeft (debugging helper)."},
    {"session", "session", "Restores the application from an earlier session."},
    {"display", "display", "Display name, overrides $DISPLAY (X11)."},
    {"name", "name", "Instance name according to ICCCM 4.1.2.5 (X11)."},
    {"nograb", nullptr, "Disable mouse grabbing (useful in debuggers) (X11)."},
    {"dograb", nullptr, "Force mouse grabbing (even when running in a debugger) (X11)."},
    {"visual", "id", "ID of the X11 Visual to use."},
    {"geometry", "geometry", "Alias for --qwindowgeometry (X11)."},
    {"icon", "icon", "Alias for --qwindowicon (X11)."},
    {"title", "title", "Alias for --qwindowtitle (X11)."},
    {"style", "style", "Sets the application's widget style."},
    {"stylesheet", "file", "Sets the application's style sheet."},
    {"widgetcount", nullptr,
     "Prints how many widgets were left undestroyed at the end (debugging helper)."},
    {"sync", nullptr, nullptr},
    {"testability", nullptr, nullptr},
    {"ncols", "value", nullptr},
    {"cmap", "value", nullptr},
    {"fn", "value", nullptr},
    {"font", "value", nullptr},
    {"bg", "value", nullptr},
    {"background", "value", nullptr},
    {"fg", "value", nullptr},
    {"foreground", "value", nullptr},
    {"btn", "value", nullptr},
    {"button", "value", nullptr},
    {"im", "value", nullptr},
    {"inputstyle", "value", nullptr},
};

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// What a message echoes of its input, cut to what a line can show, with how long
// it was: a pasted file or a runaway script must not turn one complaint into a
// hundred kilobytes.
QString shortened(const QString& text, qsizetype room = 60, const QString& quote = QString())
{
    if (text.size() <= room)
        return quote + text + quote;
    return QStringLiteral("%1%2\u2026%1 (%3 characters)")
        .arg(quote, text.left(room))
        .arg(text.size());
}

QString quoted(const QString& text)
{
    return shortened(text, 60, QStringLiteral("'"));
}

QString describeArguments(const QStringList& arguments)
{
    const QString all = quoted(arguments.join(QLatin1Char(' ')));
    return arguments.size() == 1
               ? all
               : QStringLiteral("%1 arguments, %2").arg(arguments.size()).arg(all);
}

QString describeOptions(const QStringList& names)
{
    constexpr qsizetype shown = 3;
    QStringList some;
    for (const QString& name : names.mid(0, shown))
        some << quoted(name);
    QString text = some.join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(", \u2026 (%1 options)").arg(names.size());
    return text;
}

QString describeOptionError(const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1)
        return QStringLiteral("Unknown option %1.").arg(quoted(unknown.first()));
    if (unknown.size() > 1)
        return QStringLiteral("Unknown options: %1.").arg(describeOptions(unknown));
    return shortened(parser.errorText(), 200);
}

const QString program = QLatin1String(identity::executable);

// Qt's messages until the application object exists, as Qt would have printed them.
QStringList startupMessages;
QtMessageHandler qtMessageHandler = nullptr;

void printHeldMessages(const QString& fatal = QString())
{
    QStringList lines = std::exchange(startupMessages, {});
    lines += fatal.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        printLine(stderr, shortened(line, 300));
}

// The platform Qt was asked for but has no plugin for, as Qt names it.
QString missingPlatform()
{
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"(.*)\" in"));
    for (const QString& message : startupMessages)
        if (const QRegularExpressionMatch found = notFound.match(message); found.hasMatch())
            return found.captured(1);
    return QString();
}

QString availablePlatforms(const QString& fatal)
{
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?\\s*$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = available.match(fatal);
    return found.hasMatch() ? found.captured(1) : QStringLiteral("none");
}

bool displayUnreachable()
{
    for (const QString& message : startupMessages)
        if (message.contains(QLatin1String("even though it was found")) ||
            message.contains(QLatin1String("could not connect to display")) ||
            message.contains(QLatin1String("Failed to create wl_display")))
            return true;
    return false;
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message)
{
    if (type != QtFatalMsg) {
        startupMessages.append(qFormatLogMessage(type, context, message));
        return;
    }
    // Which of Qt's failures this is, from what Qt itself said about it.
    if (const QString platform = missingPlatform(); !platform.isEmpty()) {
        printLine(stderr, QStringLiteral("%1: the Qt platform %2 is not available (available: %3)")
                              .arg(program, quoted(platform), availablePlatforms(message)));
        printHeldMessages(message);
    } else if (displayUnreachable()) {
        const auto describe = [](const char* variable) {
            const char* value = std::getenv(variable);
            return value && *value
                       ? QStringLiteral("%1=\"%2\"")
                             .arg(QLatin1String(variable), shortened(QString::fromLocal8Bit(value)))
                       : QStringLiteral("%1 unset").arg(QLatin1String(variable));
        };
        printLine(stderr, QStringLiteral("%1: cannot open a display (%2, %3); start it from a "
                                         "desktop session.")
                              .arg(program, describe("DISPLAY"), describe("WAYLAND_DISPLAY")));
    } else {
        printLine(stderr, QStringLiteral("%1: Qt could not start:").arg(program));
        printHeldMessages(message);
    }
    // No abort and no core file: nothing of the game has run yet.
    std::_Exit(1);
}

// Once the game runs: Qt prints as always, but one fault that two threads meet at
// once (a compositor gone, seen by the event thread and the main thread alike) is
// told once, not twice.
void runningMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message)
{
    static std::mutex printing;
    static QString lastText;
    static std::thread::id lastThread;
    static bool fatalTold = false;
    // Held while a message is told: a second fatal fault waits until the first is
    // printed in full, then ends the program without telling it again.
    const std::lock_guard<std::mutex> lock(printing);
    if (type == QtFatalMsg) {
        if (fatalTold)
            return;
        fatalTold = true;
    }
    const std::thread::id thread = std::this_thread::get_id();
    if (message == lastText && thread != lastThread)
        return;
    lastText = message;
    lastThread = thread;
    if (qtMessageHandler)
        qtMessageHandler(type, context, message);
    else
        printLine(stderr, qFormatLogMessage(type, context, message));
}

void setUpParser(QCommandLineParser& parser, bool listQtOptions)
{
    parser.setApplicationDescription(
        QStringLiteral("%1 %2: %3. The game itself takes no arguments.")
            .arg(QLatin1String(identity::name), QLatin1String(identity::version),
                 QLatin1String(identity::summary)));
    // Qt's options are single-dash words (-platform offscreen), not bundled letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    for (const QtOption& qt : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.valueName)
            option.setValueName(QString::fromLatin1(qt.valueName));
        if (qt.description && listQtOptions)
            option.setDescription(QString::fromLatin1(qt.description));
        else
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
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
    setUpParser(parser, false);
    if (!parser.parse(QCoreApplication::arguments())) {
        printLine(
            stderr,
            QStringLiteral("%1: %2 (try '%1 --help')").arg(program, describeOptionError(parser)));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printLine(stdout, parser.helpText().trimmed());
        return 0;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        // Qt would list its own options only once a GUI application exists, which
        // needs a display: this parser lists them itself.
        QCommandLineParser all;
        setUpParser(all, true);
        printLine(stdout, all.helpText().trimmed());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printLine(stdout, QStringLiteral("%1 %2").arg(program, QLatin1String(identity::version)));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printLine(stderr,
                  QStringLiteral("%1: takes no arguments, but was given %2 (try '%1 --help')")
                      .arg(program, describeArguments(parser.positionalArguments())));
        return 2;
    }
    return std::nullopt;
}

void exitCleanlyWithoutDisplay()
{
    qtMessageHandler = qInstallMessageHandler(startupMessageHandler);
}

void restoreMessages()
{
    qInstallMessageHandler(runningMessageHandler);
    printHeldMessages();
}
