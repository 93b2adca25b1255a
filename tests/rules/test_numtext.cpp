// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The conversions between the controls' text and numbers that every rule uses.
#include "tests/support/klovotest.h"
#include "ui/numtext.h"

class TestNumText : public QObject
{
    Q_OBJECT

private slots:
    void shortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("score") << 1900.0 << "1900";
        QTest::newRow("negative step") << -10.0 << "-10";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("below zero clock") << -1.0 << "-1";
        QTest::newRow("fraction") << 0.5 << "0.5";
        QTest::newRow("large whole number") << 123456789.0 << "123456789";
    }
    // Guards against "1900.0" or "1.9e+03" reaching a label and failing the next read.
    void shortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(textFromNumber(value), text);
        QCOMPARE(numberFromText(text), value);
    }

    void int16Range_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::newRow("highest") << "32767" << true;
        QTest::newRow("lowest") << "-32768" << true;
        QTest::newRow("one above") << "32768" << false;
        QTest::newRow("one below") << "-32769" << false;
    }
    void int16Range()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        if (fits)
            QCOMPARE(int16FromText(text), text.toInt());
        else
            QVERIFY(programmingFaultOf([text] { int16FromText(text); }).contains(text));
    }

    // A text that is not a number can only be a programming fault: it must not read as
    // 0, in any build type.
    void notANumberFailsLoudly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a name") << "Name";
        QTest::newRow("empty") << "";
    }
    void notANumberFailsLoudly()
    {
        QFETCH(QString, text);
        QVERIFY(programmingFaultOf([text] {
                    numberFromText(text);
                }).contains(QStringLiteral("not a number: \"%1\"").arg(text)));
    }

    void int16Arithmetic()
    {
        QCOMPARE(int16FromInt(2000 + 8000 + 2000), 12000);
        QVERIFY(programmingFaultOf([] { int16FromInt(32767 + 1); }).contains("32768"));
        QCOMPARE(programmingFaultOf([] { int16FromInt(-32768); }), QString());
    }
};

KLOVO_TEST_MAIN(TestNumText)
#include "test_numtext.moc"
