// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// A player's name is text: whatever is typed at the real name prompt is stored in
// the table and shown exactly as typed, never trimmed, cut or read as markup.
#include "app/windows.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/session.h"
#include "tests/support/tabledriver.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Answers the real, modal prompt as a player would: pastes the name and presses
// OK, or presses Cancel. Returns what the prompt's field held before the answer.
DialogAnswer answerThePrompt(const QString& name, bool cancel, QString& field)
{
    return DialogAnswer([name, cancel, &field](QInputDialog& dialog) {
        // Nothing is checked in here, where a failed check could not stop the test:
        // the test compares the field and the table afterwards.
        auto* edit = dialog.findChild<QLineEdit*>();
        if (!edit) {
            dialog.reject();
            return;
        }
        edit->selectAll();
        edit->insert(name); // as a paste does: up to the field's limit
        field = edit->text();
        if (cancel)
            dialog.reject();
        else
            dialog.accept();
    });
}

// The six windows with the real prompt. The wall game comes last because it has
// no fast timer of its own to tick while the prompt is open.
class RealPrompt : public Session
{
public:
    RealPrompt()
    {
        useRealPromptAndChance();
        klovo().Show();
    }

    Klovo& klovo() { return main.klovo(); }

    // A match whose total goes into the second row.
    static int total() { return TableDriver::designScore(1) + 1; }
    void playToTheEnd()
    {
        main.play(2, QString::number(total() / 2));
        main.play(3, QString::number(total() - total() / 2));
        main.playTheRest();
    }

    HighScoreTable& table() { return TableDriver(*this).table(); }

    MainDriver main{*this};
};

} // namespace

class TestNames : public QObject
{
    Q_OBJECT

private slots:
    void storedAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("stored");
        const QString longest(32767, QLatin1Char('w'));
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("Cancel") << "Ada" << true << "";
        QTest::newRow("one space") << " " << false << " ";
        QTest::newRow("spaces around") << "  Ada Lovelace  " << false << "  Ada Lovelace  ";
        QTest::newRow("doubled ampersand") << "&&x" << false << "&&x";
        QTest::newRow("access key") << "&Exit" << false << "&Exit";
        QTest::newRow("bold markup") << "<b>bold</b>" << false << "<b>bold</b>";
        QTest::newRow("image markup") << "<img src=x>" << false << "<img src=x>";
        QTest::newRow("entity") << "&lt;&amp;" << false << "&lt;&amp;";
        QTest::newRow("placeholders") << "%1 %2" << false << "%1 %2";
        QTest::newRow("right to left") << QStringLiteral("\u05e9\u05dc\u05d5\u05dd abc") << false
                                       << QStringLiteral("\u05e9\u05dc\u05d5\u05dd abc");
        QTest::newRow("emoji and combining marks")
            << QStringLiteral("\U0001F600 Zoe\u0308 n\u0303") << false
            << QStringLiteral("\U0001F600 Zoe\u0308 n\u0303");
        QTest::newRow("tab") << "a\tb" << false << "a\tb";
        QTest::newRow("the longest the prompt takes") << longest << false << longest;
        QTest::newRow("longer than the prompt takes")
            << longest + QLatin1Char('!') << false << longest;
    }
    void storedAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, cancel);
        QFETCH(QString, stored);
        RealPrompt game;
        QString field;
        const DialogAnswer answer = answerThePrompt(typed, cancel, field);
        game.playToTheEnd();
        QCOMPARE(game.klovo().TotalScore()->text(), QString::number(RealPrompt::total()));
        QVERIFY(game.table().isVisible());
        QCOMPARE(field, typed.left(32767));
        QCOMPARE(game.table().HighName()->text(), stored);
        QLineEdit* row = game.table().TopName(1);
        QCOMPARE(row->text(), stored);
        // A line edit shows its text literally; no mask or echo mode changes it.
        QCOMPARE(row->displayText(), stored);
        QCOMPARE(game.table().TopScore(1)->text(), QString::number(RealPrompt::total()));
        QCOMPARE(game.table().TopName(0)->text(), designTable().names[0]);
        QCOMPARE(game.table().TopName(2)->text(), designTable().names[1]);
    }

    // No label of any window reads its text as markup, so no name could be.
    void noLabelReadsMarkup()
    {
        Session fixture;
        for (const QString& name : klovoWindowNames()) {
            const Form& window = fixture.forms.get(name);
            const QList<QLabel*> labels = window.findChildren<QLabel*>();
            QVERIFY(!labels.isEmpty());
            for (const QLabel* label : labels)
                QVERIFY2(label->textFormat() == Qt::PlainText,
                         qPrintable(window.objectName() + '.' + label->objectName()));
        }
    }
};

KLOVO_TEST_MAIN(TestNames)
#include "test_names.moc"
