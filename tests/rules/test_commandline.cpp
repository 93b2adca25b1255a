// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The real program's command line: --help and --version inform, a mistake is one
// short line and status 2, and a display or a platform that cannot be had is named
// in a line of the program's own with status 1 instead of Qt's abort.
#include "app/commandline.h"
#include "app/identity.h"
#include "tests/support/klovotest.h"

#include <latch>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace {

// The words are "0" up to count - 1, so manyArguments(2000) ends at "1999" and a message that
// quotes the first few can be predicted exactly.
QStringList manyArguments(int count)
{
    QStringList arguments;
    for (int k = 0; k < count; ++k)
        arguments << QString::number(k);
    return arguments;
}

// The environment without any display or chosen platform, nor a desktop session
// that would make Qt choose one.
QProcessEnvironment bareEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"})
        environment.remove(QString::fromLatin1(variable));
    return environment;
}

QString platformsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
}

// Qt's wayland platform: libqwayland-generic.so up to Qt 6.8, libqwayland.so later.
bool hasWaylandPlatform()
{
    return QFile::exists(platformsFolder() + QStringLiteral("/libqwayland.so")) ||
           QFile::exists(platformsFolder() + QStringLiteral("/libqwayland-generic.so"));
}

struct Finished
{
    int status = -1;
    QString out;
    QString err;
};

// The real program run to its end, or a failure of the calling test.
Finished runToTheEnd(const QStringList& arguments, const QProcessEnvironment& environment,
                     const QString& program = QStringLiteral(KLOVO_BINARY))
{
    QProcess klovo;
    klovo.setProcessEnvironment(environment);
    klovo.start(program, arguments);
    if (!klovo.waitForFinished(60000)) {
        klovo.kill();
        klovo.waitForFinished();
        QTest::qFail("the program did not end", __FILE__, __LINE__);
        return {};
    }
    // An abort would be a crash exit, with a core file where they are enabled.
    if (klovo.exitStatus() != QProcess::NormalExit)
        QTest::qFail("the program crashed", __FILE__, __LINE__);
    return {klovo.exitCode(), QString::fromLocal8Bit(klovo.readAllStandardOutput()),
            QString::fromLocal8Bit(klovo.readAllStandardError())};
}

// The display of the test's own X server, where there is one.
QString realDisplay()
{
    // Empty when DISPLAY is unset or empty. Callers skip their test in that case, since inserting
    // an empty value would not give the program a display.
    return qEnvironmentVariable("DISPLAY");
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");  // "" for none at all, "real" for a working one,
                                               // "empty" for DISPLAY=
        QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, "" for none
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // what stdout starts with
        QTest::addColumn<QString>("err"); // what the first line of stderr holds
        const QString version = QStringLiteral("klovo %1\n").arg(QLatin1String(identity::version));
        const QString huge(100000, QLatin1Char('a'));
        QTest::newRow("--help") << QStringList{"--help"} << ""
                                << "" << 0 << "Usage: "
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << ""
                            << "" << 0 << "Usage: "
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << ""
                                   << "" << 0 << version << "";
        QTest::newRow("Qt's own option passes")
            << QStringList{"-platform", "xcb", "--version"} << ""
            << "" << 0 << version << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << ""
                                        << "" << 2 << ""
                                        << "klovo: Unknown option 'bogus'.";
        QTest::newRow("unknown after Qt's") << QStringList{"-reverse", "-x"} << ""
                                            << "" << 2 << ""
                                            << "Unknown option 'x'";
        QTest::newRow("an argument") << QStringList{"scores.txt"} << ""
                                     << "" << 2 << ""
                                     << "takes no arguments, but was given 'scores.txt'";
        QTest::newRow("a huge argument") << QStringList{huge} << ""
                                         << "" << 2 << ""
                                         << "'" + huge.left(60) + "\u2026' (100000 characters)";
        QTest::newRow("2000 arguments") << manyArguments(2000) << ""
                                        << "" << 2 << ""
                                        << "given 2000 arguments, '0 1 2 3 ";
        QTest::newRow("a huge option")
            << QStringList{"--" + huge} << ""
            << "" << 2 << ""
            << "Unknown option '" + huge.left(60) + "\u2026' (100000 characters).";
        QTest::newRow("2000 options")
            << manyArguments(2000).replaceInStrings(QRegularExpression("^"), "--o") << ""
            << "" << 2 << ""
            << "Unknown options: 'o0', 'o1', 'o2', \u2026 (2000 options).";
        QTest::newRow("no display") << QStringList{} << ""
                                    << "" << 1 << ""
                                    << "klovo: cannot open a display (DISPLAY unset); start it "
                                       "from a desktop session.";
        QTest::newRow("an empty DISPLAY is none")
            << QStringList{} << "empty"
            << "" << 1 << ""
            << "klovo: cannot open a display (DISPLAY unset);";
        QTest::newRow("a huge DISPLAY") << QStringList{} << huge << "" << 1 << ""
                                        << "klovo: cannot open a display (DISPLAY=\"" +
                                               huge.left(60) + "\u2026 (100000 characters)\");";
        QTest::newRow("a display that is not there")
            << QStringList{} << ":4096"
            << "" << 1 << ""
            << "klovo: cannot open a display (DISPLAY=\":4096\");";
        // Qt reads neither with its value joined by '=': the game would start on
        // DISPLAY, or on the platform Qt picks.
        QTest::newRow("-display=") << QStringList{"-display=:4095"} << ""
                                   << "" << 2 << ""
                                   << "klovo: Qt takes -display with its value after a space: "
                                      "-display :4095 (try 'klovo --help')";
        QTest::newRow("--platform=") << QStringList{"--platform=offscreen"} << ""
                                     << "" << 2 << ""
                                     << "-platform offscreen (try 'klovo --help')";
        QTest::newRow("-display= as the title's value")
            << QStringList{"-title", "-display=x", "--version"} << ""
            << "" << 0 << version << "";
        // Qt says no more than the program's line: its advice to reinstall is
        // wrong for a mistyped name.
        const QString unavailable = QStringLiteral("klovo: the Qt platform 'nosuch' is not "
                                                   "available (available: ");
        QTest::newRow("a bad platform, with a display") << QStringList{} << "real"
                                                        << "nosuch" << 1 << "" << unavailable;
        QTest::newRow("a bad -platform, with a display")
            << QStringList{"-platform", "nosuch"} << "real"
            << "" << 1 << "" << unavailable;
        QTest::newRow("a bad --platform, with a display")
            << QStringList{"--platform", "nosuch"} << "real"
            << "" << 1 << "" << unavailable;
        QTest::newRow("a bad platform, no display") << QStringList{} << ""
                                                    << "nosuch" << 1 << "" << unavailable;
        QTest::newRow("a huge platform name") << QStringList{"-platform", huge} << ""
                                              << "" << 1 << ""
                                              << "klovo: the Qt platform '" + huge.left(60) +
                                                     "\u2026' (100000 characters) is not available";
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment environment = bareEnvironment();
        if (display == "real") {
            if (realDisplay().isEmpty())
                QSKIP("no X server to start the program on (the test's run on Xvfb has one)");
            display = realDisplay();
        }
        if (display == "empty")
            environment.insert(QStringLiteral("DISPLAY"), QString());
        else if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (const QString refused = childProcessesRefused(); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QProcess klovo;
        klovo.setProcessEnvironment(environment);
        klovo.start(QStringLiteral(KLOVO_BINARY), arguments);
        QVERIFY(klovo.waitForFinished(60000));
        const QString printed = QString::fromLocal8Bit(klovo.readAllStandardOutput());
        const QString complaint = QString::fromLocal8Bit(klovo.readAllStandardError());
        // An abort would be a crash exit, with a core file where they are enabled.
        QCOMPARE(klovo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(klovo.exitCode(), status);
        if (out.isEmpty())
            QVERIFY2(printed.isEmpty(), qPrintable(printed));
        else
            QVERIFY2(printed.startsWith(out), qPrintable(printed));
        if (err.isEmpty()) {
            QCOMPARE(complaint, QString());
            return;
        }
        const QStringList lines = complaint.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(lines.first().contains(err), qPrintable(complaint.left(2000)));
        // However long the input, every line stays readable.
        for (const QString& line : lines)
            QVERIFY2(line.size() < 400, qPrintable(line.left(2000)));
        // One line, the program's own: Qt's advice after it would be wrong.
        QCOMPARE(complaint.count(QLatin1Char('\n')), 1);
    }

    // The whole of what --help and --help-all print: the usage line, what the game
    // is, and the options; --help-all adds the Qt options a player may give, and
    // neither needs a display or opens a window when there is one.
    void helpTellsEverything_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withDisplay");
        QTest::addColumn<bool>("qtOptions");
        QTest::newRow("--help") << QStringList{"--help"} << false << false;
        QTest::newRow("-h") << QStringList{"-h"} << false << false;
        QTest::newRow("--help with a display") << QStringList{"--help"} << true << false;
        QTest::newRow("--help-all") << QStringList{"--help-all"} << false << true;
        // One dash must do as well as two: the word may not be taken apart into the short options
        // h, e, l and so on.
        QTest::newRow("-help-all") << QStringList{"-help-all"} << false << true;
        QTest::newRow("--help-all with a display") << QStringList{"--help-all"} << true << true;
    }
    // Matches the whole of stdout against one pattern, built up in the order the lines are
    // printed, so a missing, added or moved option shows up as a failure.
    void helpTellsEverything()
    {
        if (const QString refused = childProcessesRefused(); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QFETCH(QStringList, arguments);
        QFETCH(bool, withDisplay);
        QFETCH(bool, qtOptions);
        QProcessEnvironment environment = bareEnvironment();
        if (withDisplay) {
            if (realDisplay().isEmpty())
                QSKIP("no X server to start the program on (the test's run on Xvfb has one)");
            environment.insert(QStringLiteral("DISPLAY"), realDisplay());
        }
        QProcess klovo;
        klovo.setProcessEnvironment(environment);
        klovo.start(QStringLiteral(KLOVO_BINARY), arguments);
        // The game itself would run until it is closed.
        QVERIFY2(klovo.waitForFinished(20000), "the program did not answer and end");
        QCOMPARE(klovo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(klovo.exitCode(), 0);
        // Help that was asked for is an answer, not a complaint, so it belongs on stdout and
        // stderr stays empty.
        QCOMPARE(QString::fromLocal8Bit(klovo.readAllStandardError()), QString());
        const QString printed = QString::fromLocal8Bit(klovo.readAllStandardOutput());

        // Qt words its own three lines.
        QString expected = QStringLiteral("Usage: %1 \\[options\\]\n"
                                          "Klovo %2: %3. The game itself takes no arguments.\n"
                                          "\n"
                                          "Options:\n"
                                          "  -h, --help +\\S[^\n]*\n"
                                          "  --help-all +\\S[^\n]*\n(?: +\\S[^\n]*\n)*"
                                          "  -v, --version +\\S[^\n]*\n")
                               .arg(QRegularExpression::escape(QStringLiteral(KLOVO_BINARY)),
                                    QRegularExpression::escape(QLatin1String(identity::version)),
                                    QRegularExpression::escape(QLatin1String(identity::summary)));
        // A continued line needs at least 20 spaces. An option line is indented by two, so an
        // unlisted option cannot pass as the continuation of the one before it.
        if (qtOptions) {
            // Each with its value's name and a description, continued lines indented.
            for (const char* option : {"--qmljsdebugger <value>",
                                       "--platform <platformName[:options]>",
                                       "--platformpluginpath <path>",
                                       "--platformtheme <theme>",
                                       "--plugin <plugin>",
                                       "--qwindowgeometry <geometry>",
                                       "--qwindowicon <icon>",
                                       "--qwindowtitle <title>",
                                       "--reverse",
                                       "--session <session>",
                                       "--display <display>",
                                       "--name <name>",
                                       "--nograb",
                                       "--dograb",
                                       "--visual <id>",
                                       "--geometry <geometry>",
                                       "--icon <icon>",
                                       "--title <title>",
                                       "--style <style>",
                                       "--stylesheet <file>",
                                       "--widgetcount"})
                expected += QStringLiteral("  %1 +\\S[^\n]*\n(?: {20,}\\S[^\n]*\n)*")
                                .arg(QRegularExpression::escape(QLatin1String(option)));
        }
        // Anchoring makes the pattern cover the output from first to last character; unanchored,
        // text before or after it would go unnoticed. The path, version and summary were escaped
        // above so that a dot in "1.0", say, matches only a dot.
        const QRegularExpression whole(QRegularExpression::anchoredPattern(expected));
        QVERIFY2(whole.match(printed).hasMatch(), qPrintable(printed));
    }

    // Qt's warnings while the game starts well still reach the player's terminal:
    // only a start that fails has them held back for the program's own line.
    void warningsOfAGoodStartAreShown()
    {
        if (const QString refused = childProcessesRefused(); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QProcessEnvironment environment = bareEnvironment();
        // The offscreen platform needs no display server, so the game can start fully even where
        // there is none.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess klovo;
        klovo.setProcessEnvironment(environment);
        // An unknown style makes Qt warn and fall back to another one, which gives a warning that
        // names a known word without spoiling the start.
        klovo.start(QStringLiteral(KLOVO_BINARY), {QStringLiteral("-style"), "nosuchstyle"});
        QString complaint;
        QDeadlineTimer deadline(20000);
        // Output can arrive in pieces, even split within the word, so the text is gathered and
        // searched as a whole. The loop also ends at the deadline or once the program has stopped,
        // and the checks below tell these cases apart.
        while (!complaint.contains(QLatin1String("nosuchstyle")) && !deadline.hasExpired() &&
               klovo.state() != QProcess::NotRunning) {
            // A short wait, so that the deadline and the program's state are looked at again even
            // when nothing is printed.
            klovo.waitForReadyRead(200);
            complaint += QString::fromLocal8Bit(klovo.readAllStandardError());
        }
        // Must be read before the kill, after which the program is stopped in either case.
        const bool running = klovo.state() == QProcess::Running;
        // The game would run on until closed. It is ended and waited for before the checks,
        // because a failing QVERIFY returns at once and would leave it running.
        klovo.kill();
        klovo.waitForFinished();
        QVERIFY2(running, "the game did not keep running");
        QVERIFY2(complaint.contains(QLatin1String("nosuchstyle")), qPrintable(complaint));
    }

    // A display that cannot be opened is named as Qt tried it: -display over
    // DISPLAY, WAYLAND_DISPLAY for the wayland platform, and each platform Qt
    // tried, in its order.
    void namesTheDisplayTried_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("workingX");   // DISPLAY names the test's X server
        QTest::addColumn<QString>("wayland"); // WAYLAND_DISPLAY, "" for unset
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("tried"); // what the line names
        const QStringList display{"-display", ":4095"};
        QTest::newRow("-display over a working DISPLAY") << display << true << ""
                                                         << ""
                                                         << "-display \":4095\"";
        QTest::newRow("--display over a working DISPLAY")
            << QStringList{"--display", ":4095"} << true << ""
            << ""
            << "-display \":4095\"";
        QTest::newRow("-display, no DISPLAY") << display << false << ""
                                              << ""
                                              << "-display \":4095\"";
        QTest::newRow("-display, the X platform over WAYLAND_DISPLAY")
            << display + QStringList{"-platform", "xcb"} << false << "klovo-none"
            << ""
            << "-display \":4095\"";
        QTest::newRow("-platform wayland over a working DISPLAY")
            << QStringList{"-platform", "wayland"} << true << ""
            << ""
            << "WAYLAND_DISPLAY unset";
        QTest::newRow("-platform wayland, WAYLAND_DISPLAY")
            << QStringList{"-platform", "wayland"} << true << "klovo-none"
            << ""
            << "WAYLAND_DISPLAY=\"klovo-none\"";
        QTest::newRow("QT_QPA_PLATFORM=wayland") << QStringList{} << true << ""
                                                 << "wayland"
                                                 << "WAYLAND_DISPLAY unset";
        QTest::newRow("WAYLAND_DISPLAY, then X") << QStringList{} << false << "klovo-none"
                                                 << ""
                                                 << "WAYLAND_DISPLAY=\"klovo-none\", DISPLAY unset";
    }
    void namesTheDisplayTried()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, workingX);
        QFETCH(QString, wayland);
        QFETCH(QString, platform);
        QFETCH(QString, tried);
        if (const QString refused = childProcessesRefused(); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        if (workingX && realDisplay().isEmpty())
            QSKIP("no X server to start the program on (the test's run on Xvfb has one)");
        if ((arguments.contains("wayland") || platform == "wayland" || !wayland.isEmpty()) &&
            !hasWaylandPlatform())
            QSKIP("needs Qt's wayland platform (qt6-wayland)");
        QProcessEnvironment environment = bareEnvironment();
        if (workingX)
            environment.insert(QStringLiteral("DISPLAY"), realDisplay());
        if (!wayland.isEmpty())
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // A folder of the player's own, where no compositor listens.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        const Finished klovo = runToTheEnd(arguments, environment);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(klovo.status, 1);
        QCOMPARE(klovo.err, QStringLiteral("klovo: cannot open a display (%1); start it from a "
                                           "desktop session.\n")
                                .arg(tried));
    }

    // A mistyped platform names the platforms there are, as Qt takes their names,
    // from every folder Qt looks in: its own (a qt.conf can point it elsewhere),
    // QT_PLUGIN_PATH's, QT_QPA_PLATFORM_PLUGIN_PATH and -platformpluginpath.
    void namesThePlatformsThereAre_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("available"); // "" for Qt's own folder, checked apart
        QTest::newRow("Qt's own") << "Qt's"
                                  << "";
        QTest::newRow("none at all") << "none"
                                     << "none";
        QTest::newRow("QT_PLUGIN_PATH") << "QT_PLUGIN_PATH"
                                        << "minimal, offscreen";
        QTest::newRow("QT_QPA_PLATFORM_PLUGIN_PATH") << "QT_QPA_PLATFORM_PLUGIN_PATH"
                                                     << "minimal, offscreen";
        QTest::newRow("-platformpluginpath") << "-platformpluginpath"
                                             << "minimal, offscreen";
        QTest::newRow("two folders with the same") << "both"
                                                   << "minimal, offscreen";
    }
    void namesThePlatformsThereAre()
    {
        QFETCH(QString, where);
        QFETCH(QString, available);
        if (const QString refused = childProcessesRefused(); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QProcessEnvironment environment = bareEnvironment();
        environment.remove(QStringLiteral("QT_PLUGIN_PATH"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"));
        QStringList arguments{QStringLiteral("-platform"), QStringLiteral("nosuch")};
        QString program = QStringLiteral(KLOVO_BINARY);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        if (where != "Qt's") {
            // A copy whose qt.conf gives Qt an empty plugin folder of its own.
            program = folder.filePath(QStringLiteral("klovo"));
            QVERIFY(QFile::copy(QStringLiteral(KLOVO_BINARY), program));
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("plugins")));
            QFile conf(folder.filePath(QStringLiteral("qt.conf")));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write("[Paths]\nPlugins=" +
                       folder.filePath(QStringLiteral("plugins")).toLocal8Bit() + "\n");
            conf.close();
            // Two platforms, and what is no platform plugin beside them.
            const QString extra = folder.filePath(QStringLiteral("extra/platforms"));
            QVERIFY(QDir().mkpath(extra));
            for (const char* plugin : {"libqminimal.so", "libqoffscreen.so"})
                QVERIFY(QFile::copy(platformsFolder() + '/' + QLatin1String(plugin),
                                    extra + '/' + QLatin1String(plugin)));
            QFile notAPlugin(extra + QStringLiteral("/libqnosuch.so"));
            QVERIFY(notAPlugin.open(QIODevice::WriteOnly));
            notAPlugin.write("not a library\n");
            notAPlugin.close();
            if (where == "QT_PLUGIN_PATH" || where == "both")
                environment.insert(QStringLiteral("QT_PLUGIN_PATH"),
                                   folder.filePath(QStringLiteral("extra")));
            if (where == "QT_QPA_PLATFORM_PLUGIN_PATH" || where == "both")
                environment.insert(QStringLiteral("QT_QPA_PLATFORM_PLUGIN_PATH"), extra);
            if (where == "-platformpluginpath")
                arguments << QStringLiteral("-platformpluginpath") << extra;
        }
        const Finished klovo = runToTheEnd(arguments, environment, program);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(klovo.status, 1);
        static const QRegularExpression line(QStringLiteral(
            "^klovo: the Qt platform 'nosuch' is not available \\(available: (.*)\\)\n$"));
        const QRegularExpressionMatch told = line.match(klovo.err);
        QVERIFY2(told.hasMatch(), qPrintable(klovo.err));
        if (!available.isEmpty()) {
            QCOMPARE(told.captured(1), available);
            return;
        }
        // Qt's own: by their names, each once and in order, whatever the files are called.
        const QStringList names = told.captured(1).split(QStringLiteral(", "));
        QStringList sorted = names;
        sorted.sort();
        sorted.removeDuplicates();
        QCOMPARE(names, sorted);
        QVERIFY2(names.contains("offscreen") && names.contains("minimal"), qPrintable(klovo.err));
        QCOMPARE(names.contains("xcb"), QFile::exists(platformsFolder() + "/libqxcb.so"));
        QCOMPARE(names.contains("wayland"), hasWaylandPlatform());
    }

    // A fault that two threads meet at once, as the main thread and the event
    // thread both see a compositor go away, is told once.
    void aFaultIsToldOnce()
    {
        const QString printed = programmingFaultOf([] {
            exitCleanlyWithoutDisplay(0, nullptr);
            restoreMessages();
            std::latch start(2);
            auto fail = [&start] {
                start.arrive_and_wait();
                qFatal("The compositor is gone.");
            };
            std::thread first(fail);
            std::thread second(fail);
            first.join();
            second.join();
        });
        QCOMPARE(printed.count(QStringLiteral("The compositor is gone.")), 1);
    }

    // The same warning from a second thread right after the first is the same
    // event; a warning repeated by one thread is news each time.
    void repeatsFromAnotherThreadAreDropped()
    {
        const QString printed = programmingFaultOf([] {
            exitCleanlyWithoutDisplay(0, nullptr);
            restoreMessages();
            std::thread([] { qWarning("connection lost"); }).join();
            qWarning("connection lost");
            qWarning("again");
            qWarning("again");
            std::abort();
        });
        QCOMPARE(printed.count(QStringLiteral("connection lost")), 1);
        QCOMPARE(printed.count(QStringLiteral("again")), 2);
    }
};

// Runs the tests under a QCoreApplication, so the test program needs no display itself; only the
// programs it starts may.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
