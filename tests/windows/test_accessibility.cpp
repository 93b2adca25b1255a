// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// What assistive technology (AT-SPI on Linux, through QAccessible) is told about
// the controls a player uses: a name a person can read, and a fitting role.
#include "games/catalogue.h"
#include "games/countdown.h"
#include "games/hitcounter.h"
#include "scores/ranking.h"
#include "tests/support/klovotest.h"
#include "ui/form.h"
#include "ui/inputprompt.h"
#include "ui/numtext.h"

#include <QAccessible>
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Exposed
{
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
};

Exposed exposedAs(QObject* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (!face)
        return {};
    return {face->text(QAccessible::Name), face->role()};
}

// The accessible children of a menu bar or menu, as a screen reader lists them.
QList<Exposed> itemsOf(QWidget* menu)
{
    QList<Exposed> items;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
    for (int index = 0; face && index < face->childCount(); ++index) {
        QAccessibleInterface* item = face->child(index);
        items.append({item->text(QAccessible::Name), item->role()});
    }
    return items;
}

QString describe(const QList<Exposed>& items)
{
    QStringList parts;
    for (const Exposed& item : items)
        parts.append(QStringLiteral("%1/%2").arg(item.name).arg(int(item.role)));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void controlsHaveNamesAndRoles_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const int button = QAccessible::Button;
        const int text = QAccessible::StaticText;
        const int field = QAccessible::EditableText;
        const int picture = QAccessible::Graphic;
        for (int k = 1; k <= matchGameCount; ++k)
            QTest::addRow("GAME %d", k) << "klovo" << QStringLiteral("Selgame%1").arg(k)
                                        << QStringLiteral("GAME %1").arg(k) << button;
        QTest::newRow("main Exit") << "klovo"
                                   << "Exit"
                                   << "Exit" << button;
        QTest::newRow("Total Score") << "klovo"
                                     << "Label1"
                                     << "Total Score" << text;
        QTest::newRow("total") << "klovo"
                               << "TotalScore"
                               << "0" << text;
        QTest::newRow("help") << "klovo"
                              << "help(0)"
                              << "Choose a Game." << text;
        for (const MatchGame& game : matchGames) {
            const QString window = QString::fromLatin1(game.window);
            const bool racing = game.scoring == Scoring::RaceTheClock;
            QTest::addRow("%s, Available Points", game.window) << window << "Label1"
                                                               << "Available Points" << text;
            QTest::addRow("%s, clock", game.window)
                << window << "Clock" << textFromNumber(gameSeconds) << text;
            QTest::addRow("%s, points", game.window)
                << window << "points" << textFromNumber(racing ? pointsAtStart : 0) << text;
        }
        QTest::newRow("hits") << "game1"
                              << "hits" << textFromNumber(hitsToFinish) << text;
        QTest::newRow("wall") << "game1"
                              << "wall"
                              << "Brick wall" << picture;
        QTest::newRow("first cell") << "game2"
                                    << "Picture1"
                                    << "Cell 1" << picture;
        QTest::newRow("last cell") << "game2"
                                   << "Picture18"
                                   << "Cell 18" << picture;
        QTest::newRow("ball") << "game3"
                              << "ball"
                              << "Ball" << picture;
        QTest::newRow("first rank") << "HighScoreTable"
                                    << "Text1(0)"
                                    << "First place" << field;
        QTest::newRow("first name") << "HighScoreTable"
                                    << "TopName(0)"
                                    << "First place name" << field;
        QTest::newRow("first score") << "HighScoreTable"
                                     << "TopScore(0)"
                                     << "First place score" << field;
        const QString lastRank = QString::fromLatin1(placeCaptions[lastPlace]) + " place";
        QTest::newRow("last name")
            << "HighScoreTable" << QStringLiteral("TopName(%1)").arg(lastPlace)
            << lastRank + " name" << field;
        QTest::newRow("last score")
            << "HighScoreTable" << QStringLiteral("TopScore(%1)").arg(lastPlace)
            << lastRank + " score" << field;
        QTest::newRow("table Exit") << "HighScoreTable"
                                    << "Command2"
                                    << "Exit" << button;
        QTest::newRow("About Exit") << "About"
                                    << "Command1"
                                    << "Exit" << button;
        QTest::newRow("About title") << "About"
                                     << "Label3"
                                     << "Klovo" << text;
        QTest::newRow("version") << "About"
                                 << "Label2"
                                 << "Version 1.1" << text;
    }
    void controlsHaveNamesAndRoles()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        QObject* widget = form.findChild<QWidget*>(control);
        QVERIFY(widget);
        const Exposed exposed = exposedAs(widget);
        QCOMPARE(exposed.name, name);
        QCOMPARE(int(exposed.role), role);
    }

    // What the hover help tells the pointer, a screen reader tells on reaching the button.
    void buttonsDescribeWhatTheyDo_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("description");
        for (int k = 1; k <= matchGameCount; ++k)
            QTest::addRow("GAME %d", k)
                << QStringLiteral("Selgame%1").arg(k) << matchGames[std::size_t(k - 1)].helpText();
        QTest::newRow("Exit") << "Exit"
                              << "Exit this program.";
    }
    void buttonsDescribeWhatTheyDo()
    {
        QFETCH(QString, button);
        QFETCH(QString, description);
        Session fixture;
        Form& klovo = fixture.forms.get(QStringLiteral("klovo"));
        klovo.Show();
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(klovo.findChild<QWidget*>(button));
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Description), description);
    }

    // A read-only box gives its whole text as one attribute run, from any offset:
    // readers that join runs into the line they speak (Orca 43) read it whole.
    void readOnlyBoxesReadWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("first name") << "TopName(0)"
                                    << "Pelira";
        QTest::newRow("first score") << "TopScore(0)"
                                     << "5000";
        QTest::newRow("fifth rank") << "Text1(4)"
                                    << "Fifth";
    }
    void readOnlyBoxesReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        Session fixture;
        Form& table = fixture.forms.get(QStringLiteral("HighScoreTable"));
        table.Show();
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(table.findChild<QLineEdit*>(box));
        QVERIFY(face && face->textInterface());
        QVERIFY(face->state().readOnly);
        QAccessibleTextInterface* read = face->textInterface();
        QCOMPARE(read->characterCount(), text.size());
        QCOMPARE(read->text(0, read->characterCount()), text);
        for (int offset = 0; offset < text.size(); ++offset) {
            int start = -1;
            int end = -1;
            read->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
        }
    }

    // The count lies over the instruction's run of spaces: the two read as one
    // line, the count as it stands after each hit.
    void instructionsReadWithTheirCount_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("hits");
        QTest::addColumn<QString>("name");
        const QString wall = QStringLiteral("Click the wall %1 more times times");
        const QString ball = QStringLiteral("Click the ball %1 more times");
        QTest::newRow("wall, at the start") << "game1"
                                            << "Label3"
                                            << "wall" << 0 << wall.arg(hitsToFinish);
        QTest::newRow("wall, after 3 hits") << "game1"
                                            << "Label3"
                                            << "wall" << 3 << wall.arg(hitsToFinish - 3);
        QTest::newRow("ball, at the start") << "game3"
                                            << "Label5"
                                            << "ball" << 0 << ball.arg(hitsToFinish);
        QTest::newRow("ball, after 1 hit") << "game3"
                                           << "Label5"
                                           << "ball" << 1 << ball.arg(hitsToFinish - 1);
    }
    void instructionsReadWithTheirCount()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QFETCH(int, hits);
        QFETCH(QString, name);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        auto* clicked = form.findChild<QWidget*>(target);
        QVERIFY(clicked);
        for (int hit = 0; hit < hits; ++hit)
            QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
        QCOMPARE(labelOf(&form, "hits")->text(), QString::number(hitsToFinish - hits));
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(caption));
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
    }

    // The total reads as labelled by its caption.
    void totalIsLabelledByItsCaption()
    {
        Session fixture;
        Form& klovo = fixture.forms.get(QStringLiteral("klovo"));
        klovo.Show();
        QAccessibleInterface* total =
            QAccessible::queryAccessibleInterface(klovo.findChild<QWidget*>("TotalScore"));
        QVERIFY(total);
        const auto labels = total->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object()->objectName(), QStringLiteral("Label1"));
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Total Score"));
    }

    // The high-score fields read as their rank, then their value: the name or score.
    void scoreFieldsCarryTheirValue()
    {
        Session fixture;
        Form& table = fixture.forms.get(QStringLiteral("HighScoreTable"));
        QAccessibleInterface* name =
            QAccessible::queryAccessibleInterface(table.findChild<QWidget*>("TopName(1)"));
        QVERIFY(name);
        QCOMPARE(name->text(QAccessible::Name), QStringLiteral("Second place name"));
        QCOMPARE(name->text(QAccessible::Value), designTable().names[1]);
    }

    // The real name prompt: its text field reads as the question above it.
    void namePromptFieldReadsAsTheQuestion()
    {
        const QString question =
            QStringLiteral("You have achieved a high score. Please type in your name.");
        Exposed field;
        DialogAnswer answer([&field](QInputDialog& dialog) {
            field = exposedAs(dialog.findChild<QLineEdit*>());
            dialog.close();
        });
        DialogPrompt prompt;
        QCOMPARE(prompt.InputBox(nullptr, question, QStringLiteral("KLOVO")), QString());
        QCOMPARE(field.name, question);
        QCOMPARE(int(field.role), int(QAccessible::EditableText));
    }

    void menusReadWithoutAccessKeyMarks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("klovo") << QStringLiteral("klovo");
        for (const MatchGame& game : matchGames)
            QTest::newRow(game.window) << QString::fromLatin1(game.window);
    }
    void menusReadWithoutAccessKeyMarks()
    {
        QFETCH(QString, window);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        const QList<Exposed> bar = itemsOf(form.menuBar());
        QCOMPARE(describe(bar), QStringLiteral("File/%1 Help/%1").arg(int(QAccessible::MenuItem)));

        auto* file = form.findChild<QMenu*>(QStringLiteral("mnuFile"));
        auto* help = form.findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QVERIFY(file && help);
        const int item = QAccessible::MenuItem;
        const int separator = QAccessible::Separator;
        QCOMPARE(describe(itemsOf(file)),
                 QStringLiteral("New/%1 High Score/%1 /%2 Exit/%1").arg(item).arg(separator));
        QCOMPARE(describe(itemsOf(help)), QStringLiteral("About/%1").arg(item));
    }
};

KLOVO_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
