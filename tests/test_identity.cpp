// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// One version everywhere a player or a packager reads it: the About window, the
// running program, the software centre's release list, the man page and the
// package's changelog.
#include "tests/support/klovotest.h"
#include "ui/about.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace {

QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("(cannot read %1)").arg(path);
    return QString::fromUtf8(file.readAll());
}

// The highest version among the releases, whatever their order in the file.
QString newestRelease(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(cannot read %1)").arg(path);
    QXmlStreamReader xml(&file);
    QVersionNumber newest;
    QString text;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("release"))
            continue;
        const QString version = xml.attributes().value(QLatin1String("version")).toString();
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (text.isEmpty() || number > newest) {
            newest = number;
            text = version;
        }
    }
    if (xml.hasError())
        return QStringLiteral("(%1: %2)").arg(path, xml.errorString());
    return text.isEmpty() ? QStringLiteral("(no release in %1)").arg(path) : text;
}

// The first capture of the pattern in the text, or what went wrong.
QString captured(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch match =
        QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("(no match for %1)").arg(pattern);
}

} // namespace

class TestIdentity : public QObject
{
    Q_OBJECT

private slots:
    void aboutShowsTheApplicationVersion()
    {
        KlovoFixture fixture;
        QLabel* label = labelOf(&fixture.window<About>(QStringLiteral("About")), "Label2");
        QVERIFY(label);
        QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
        QCOMPARE(label->text(), "Version " + QCoreApplication::applicationVersion());
    }

    void everyoneAgrees_data()
    {
        QTest::addColumn<QString>("version");

        QProcess klovo;
        klovo.start(QStringLiteral(KLOVO_BINARY), {QStringLiteral("--version")});
        const bool ran = klovo.waitForFinished(60000) &&
                         klovo.exitStatus() == QProcess::NormalExit && klovo.exitCode() == 0;
        const QString printed = QString::fromUtf8(klovo.readAllStandardOutput());
        QTest::newRow("klovo --version")
            << (ran ? captured(printed, QStringLiteral("^klovo (\\S+)\\n\\z"))
                    : QStringLiteral("(klovo --version failed: %1)")
                          .arg(QString::fromUtf8(klovo.readAllStandardError())));

        QTest::newRow("metainfo") << newestRelease(QStringLiteral(KLOVO_METAINFO));
        // .TH KLOVO 6 "date" "Klovo 1.1" "Games"
        QTest::newRow("man page") << captured(readAll(QStringLiteral(KLOVO_MAN_PAGE)),
                                              QStringLiteral("^\\.TH \\S+ 6 \"[^\"]*\" "
                                                             "\"Klovo ([^\"]+)\""));
        // klovo (1.1) unstable; urgency=medium; a Debian revision would follow a '-'.
        QTest::newRow("debian/changelog")
            << captured(readAll(QStringLiteral(KLOVO_DEBIAN_CHANGELOG)),
                        QStringLiteral("\\A\\S+ \\(([^)-]+)(?:-[^)]*)?\\)"));
    }
    // Each against the About window's, which is the application's.
    void everyoneAgrees()
    {
        QFETCH(QString, version);
        QCOMPARE(version, QCoreApplication::applicationVersion());
    }
};

KLOVO_TEST_MAIN(TestIdentity)
#include "test_identity.moc"
