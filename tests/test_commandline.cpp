// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The real program's command line, with no display at all: --help and --version
// inform, a mistake is one line and status 2, and without a display the program
// says so in one line and ends with status 1 instead of aborting.
#include "app/identity.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display"); // "" for none at all
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out"); // what stdout starts with
        QTest::addColumn<QString>("err"); // what the one line of stderr holds
        const QString version = QStringLiteral("klovo %1\n").arg(QLatin1String(identity::version));
        QTest::newRow("--help") << QStringList{"--help"} << "" << 0 << "Usage: "
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << "" << 0 << "Usage: "
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << "" << 0 << version << "";
        QTest::newRow("Qt's own option passes")
            << QStringList{"-platform", "xcb", "--version"} << "" << 0 << version << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "" << 2 << ""
                                        << "klovo: Unknown option 'bogus'.";
        QTest::newRow("unknown after Qt's") << QStringList{"-reverse", "-x"} << "" << 2 << ""
                                            << "Unknown option 'x'";
        QTest::newRow("an argument") << QStringList{"scores.txt"} << "" << 2 << ""
                                     << "takes no arguments, but was given 'scores.txt'";
        QTest::newRow("no display") << QStringList{} << "" << 1 << ""
                                    << "klovo: cannot open a display (DISPLAY unset, "
                                       "WAYLAND_DISPLAY unset)";
        QTest::newRow("a display that is not there")
            << QStringList{} << ":4096" << 1 << ""
            << "klovo: cannot open a display (DISPLAY=\":4096\"";
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(variable));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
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
        } else {
            QCOMPARE(complaint.count(QLatin1Char('\n')), 1);
            QVERIFY2(complaint.contains(err), qPrintable(complaint));
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
