// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/commandline.h"

#include "app/identity.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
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

// -platformpluginpath as given: Qt takes it out of the arguments before it fails.
const char* platformPluginPathOption = nullptr;

// The platforms Qt could load here, as a player names them: the keys of the
// platform plugins in the folders Qt looks in (QT_QPA_PLATFORM_PLUGIN_PATH or
// -platformpluginpath, then "platforms" under each library path: Qt's own
// plugins, QT_PLUGIN_PATH and the program's folder).
QStringList platformsThereAre()
{
    QStringList folders;
    if (platformPluginPathOption)
        folders << QString::fromLocal8Bit(platformPluginPathOption);
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QStringLiteral("/platforms");
    static const QString platformInterface =
        QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");
    QStringList names;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (!QLibrary::isLibrary(file))
                continue;
            // Read from the file, not loaded.
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            if (!meta.value(QStringLiteral("IID")).toString().startsWith(platformInterface))
                continue;
            for (const QJsonValue key : meta.value(QStringLiteral("MetaData"))
                                            .toObject()
                                            .value(QStringLiteral("Keys"))
                                            .toArray())
                names << key.toString().toLower();
        }
    }
    names.removeAll(QString());
    names.sort();
    names.removeDuplicates();
    return names;
}

QString describeVariable(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value
               ? QStringLiteral("%1=\"%2\"")
                     .arg(QLatin1String(variable), shortened(QString::fromLocal8Bit(value)))
               : QStringLiteral("%1 unset").arg(QLatin1String(variable));
}

// The display X was asked for, as Qt's xcb platform names it: from -display, or
// else from DISPLAY.
QString describeXDisplay(const QString& tried)
{
    if (tried.isEmpty())
        return QStringLiteral("DISPLAY unset");
    if (tried == qEnvironmentVariable("DISPLAY"))
        return describeVariable("DISPLAY");
    return QStringLiteral("-display \"%1\"").arg(shortened(tried));
}

// What each platform Qt tried was to connect to, in the order Qt tried them.
QString describeDisplaysTried()
{
    static const QRegularExpression xcbFailed(
        QStringLiteral("could not connect to display ?(.*)$"));
    static const QRegularExpression pluginFailed(QStringLiteral(
        "Could not load the Qt platform plugin \"([^\"]*)\".* even though it was found"));
    QStringList tried;
    QString xDisplay;
    bool xNamed = false;
    for (const QString& message : startupMessages) {
        if (const QRegularExpressionMatch x = xcbFailed.match(message); x.hasMatch()) {
            xDisplay = x.captured(1).trimmed();
            xNamed = true;
        } else if (const QRegularExpressionMatch plugin = pluginFailed.match(message);
                   plugin.hasMatch()) {
            const QString platform = plugin.captured(1);
            if (platform.startsWith(QLatin1String("xcb")))
                tried << (xNamed ? describeXDisplay(xDisplay) : describeVariable("DISPLAY"));
            else if (platform.startsWith(QLatin1String("wayland")))
                tried << describeVariable("WAYLAND_DISPLAY");
            else
                tried << QStringLiteral("the Qt platform %1").arg(quoted(platform));
        }
    }
    if (tried.isEmpty())
        tried << describeVariable("DISPLAY") << describeVariable("WAYLAND_DISPLAY");
    tried.removeDuplicates();
    return tried.join(QStringLiteral(", "));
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
    // Which of Qt's failures this is, from what Qt itself said about it. A
    // mistyped platform is told in one line: Qt's own advice to reinstall is wrong.
    if (const QString platform = missingPlatform(); !platform.isEmpty()) {
        const QStringList there = platformsThereAre();
        printLine(stderr, QStringLiteral("%1: the Qt platform %2 is not available (available: %3)")
                              .arg(program, quoted(platform),
                                   there.isEmpty() ? QStringLiteral("none")
                                                   : there.join(QStringLiteral(", "))));
    } else if (displayUnreachable()) {
        printLine(stderr, QStringLiteral("%1: cannot open a display (%2); start it from a "
                                         "desktop session.")
                              .arg(program, describeDisplaysTried()));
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

// Qt reads these only with the value as the next argument: "-display=:1" would
// pass unseen and the game start elsewhere.
const char* const valueAsNextArgumentOnly[] = {"display", "platform"};

// The first Qt option given as "-name=value" that Qt would not read so, with its
// name and value; skips the values of Qt's options given as the next argument.
std::optional<std::pair<QString, QString>> unreadJoinedValue(const QStringList& arguments)
{
    static const QRegularExpression option(QStringLiteral("^--?([^=-][^=]*)(?:=(.*))?$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (qsizetype k = 1; k < arguments.size(); ++k) {
        if (arguments.at(k) == QLatin1String("--"))
            break;
        const QRegularExpressionMatch found = option.match(arguments.at(k));
        if (!found.hasMatch())
            continue;
        const QString name = found.captured(1);
        if (found.hasCaptured(2)) {
            for (const char* only : valueAsNextArgumentOnly)
                if (name == QLatin1String(only))
                    return std::make_pair(name, found.captured(2));
            continue;
        }
        for (const QtOption& qt : qtOptions)
            if (qt.valueName && name == QLatin1String(qt.name))
                ++k;
    }
    return std::nullopt;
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
    if (const auto joined = unreadJoinedValue(QCoreApplication::arguments())) {
        const auto& [name, value] = *joined;
        printLine(stderr, QStringLiteral("%1: Qt takes -%2 with its value after a space: "
                                         "-%2 %3 (try '%1 --help')")
                              .arg(program, name, shortened(value)));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printLine(stderr,
                  QStringLiteral("%1: takes no arguments, but was given %2 (try '%1 --help')")
                      .arg(program, describeArguments(parser.positionalArguments())));
        return 2;
    }
    return std::nullopt;
}

void exitCleanlyWithoutDisplay(int argc, char* argv[])
{
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], "-platformpluginpath") == 0 ||
            std::strcmp(argv[k], "--platformpluginpath") == 0)
            platformPluginPathOption = argv[k + 1];
    qtMessageHandler = qInstallMessageHandler(startupMessageHandler);
}

void restoreMessages()
{
    qInstallMessageHandler(runningMessageHandler);
    printHeldMessages();
}
