// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// One version everywhere a player or a packager reads it: the About window, the
// running program, the software centre's release list, the man page and the
// package's changelog; and one release day in the last three.
#include "shell/about.h"
#include "tests/support/klovotest.h"

#include <QDateTime>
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

// An attribute of the release with the highest version, whatever their order.
QString newestRelease(const QString& path, QLatin1String attribute)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(cannot read %1)").arg(path);
    QXmlStreamReader xml(&file);
    QVersionNumber newest;
    QString text;
    bool found = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("release"))
            continue;
        const QString version = xml.attributes().value(QLatin1String("version")).toString();
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (!found || number > newest) {
            found = true;
            newest = number;
            text = xml.attributes().value(attribute).toString();
        }
    }
    if (xml.hasError())
        return QStringLiteral("(%1: %2)").arg(path, xml.errorString());
    return found ? text : QStringLiteral("(no release in %1)").arg(path);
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
        Session fixture;
        QLabel* label = labelOf(&fixture.window<About>(), "Label2");
        QVERIFY(label);
        QVERIFY(!QCoreApplication::applicationVersion().isEmpty());
        QCOMPARE(label->text(), "Version " + QCoreApplication::applicationVersion());
    }

    void everyoneAgrees_data()
    {
        QTest::addColumn<QString>("version");

        // Where no child can be started, the row is skipped in everyoneAgrees().
        if (childProcessesRefused().isEmpty()) {
            QProcess klovo;
            klovo.start(QStringLiteral(KLOVO_BINARY), {QStringLiteral("--version")});
            const bool ran = klovo.waitForFinished(60000) &&
                             klovo.exitStatus() == QProcess::NormalExit && klovo.exitCode() == 0;
            const QString printed = QString::fromUtf8(klovo.readAllStandardOutput());
            QTest::newRow("klovo --version")
                << (ran ? captured(printed, QStringLiteral("^klovo (\\S+)\\n\\z"))
                        : QStringLiteral("(klovo --version failed: %1)")
                              .arg(QString::fromUtf8(klovo.readAllStandardError())));
        } else {
            QTest::newRow("klovo --version") << QString();
        }

        QTest::newRow("metainfo") << newestRelease(QStringLiteral(KLOVO_METAINFO),
                                                   QLatin1String("version"));
        // .TH KLOVO 6 "date" "Klovo 1.1" "Games"
        QTest::newRow("man page") << captured(readAll(QStringLiteral(KLOVO_MAN_PAGE)),
                                              QStringLiteral("^\\.TH \\S+ 6 \"[^\"]*\" "
                                                             "\"Klovo ([^\"]+)\""));
#ifdef KLOVO_DEBIAN_CHANGELOG
        // klovo (1.1-1) unstable; urgency=medium: the upstream part, before the revision.
        QTest::newRow("debian/changelog")
            << captured(readAll(QStringLiteral(KLOVO_DEBIAN_CHANGELOG)),
                        QStringLiteral("\\A\\S+ \\(([^)-]+)(?:-[^)]*)?\\)"));
#endif
    }
    // Each against the About window's, which is the application's.
    void everyoneAgrees()
    {
        QFETCH(QString, version);
        if (QTest::currentDataTag() == QLatin1String("klovo --version"))
            if (const QString refused = childProcessesRefused(); !refused.isEmpty())
                QSKIP(qPrintable(refused));
        QCOMPARE(version, QCoreApplication::applicationVersion());
    }

    // A new version with yesterday's date reads as a release that never was.
    void releaseDayAgrees_data()
    {
        QTest::addColumn<QString>("day");
        QTest::newRow("man page") << captured(readAll(QStringLiteral(KLOVO_MAN_PAGE)),
                                              QStringLiteral("^\\.TH \\S+ 6 \"([^\"]*)\""));
#ifdef KLOVO_DEBIAN_CHANGELOG
        //  -- The Klovo developers <klovo-devel@example.org>  Tue, 22 Dec 2026 00:00:00 +0000
        const QString trailer = captured(readAll(QStringLiteral(KLOVO_DEBIAN_CHANGELOG)),
                                         QStringLiteral("^ -- [^<]*<[^>]*>  (.*)$"));
        const QDateTime signedAt = QDateTime::fromString(trailer, Qt::RFC2822Date);
        QTest::newRow("debian/changelog")
            << (signedAt.isValid() ? signedAt.toUTC().date().toString(Qt::ISODate) : trailer);
#endif
    }
    // Each against the metainfo's newest release, as software centres show it.
    void releaseDayAgrees()
    {
        QFETCH(QString, day);
        const QString metainfo =
            newestRelease(QStringLiteral(KLOVO_METAINFO), QLatin1String("date"));
        QVERIFY2(QDate::fromString(metainfo, Qt::ISODate).isValid(), qPrintable(metainfo));
        QCOMPARE(day, metainfo);
    }
};

KLOVO_TEST_MAIN(TestIdentity)
#include "test_identity.moc"
