// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// What assistive technology (AT-SPI on Linux, through QAccessible) is told about
// the controls a player uses: a name a person can read, and a fitting role.
#include "games/catalogue.h"
#include "games/countdown.h"
#include "games/game2.h"
#include "games/hitcounter.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/shownwindows.h"
#include "ui/form.h"
#include "ui/inputprompt.h"
#include "ui/numtext.h"
#include "ui/picture.h"

#include <algorithm>
#include <optional>
#include <QAccessible>
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// What a test compares of a control. Both members are plain copies, so an Exposed may be read
// after its control is gone, as namePromptFieldReadsAsTheQuestion does once the dialog has closed.
struct Exposed
{
    QString name;
    // NoRole together with an empty name is also what exposedAs returns for an object without an
    // accessible interface.
    QAccessible::Role role = QAccessible::NoRole;
};

// Reads the name and role through Qt's accessible interface for the object. Without an interface
// the result is the empty default, so a test fails on its comparison instead of dereferencing
// null.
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
    // The null test sits in the loop condition, so a menu without an interface gives an empty list
    // and the comparison in the test reports it.
    for (int index = 0; face && index < face->childCount(); ++index) {
        QAccessibleInterface* item = face->child(index);
        // Separators are kept too, with an empty name, so the list shows where in the menu they
        // stand.
        items.append({item->text(QAccessible::Name), item->role()});
    }
    return items;
}

// What a reader's hit test at a point on the screen names: the innermost accessible
// there, found as AT-SPI's bridge finds it, from the window down.
QObject* pointedAt(QWidget* window, QPoint onScreen)
{
    // Trails next by one step: when childAt finds nothing further, next is null and found still
    // holds the innermost interface reached. It stays null if the window has no interface at all.
    QAccessibleInterface* found = nullptr;
    QAccessibleInterface* next = QAccessible::queryAccessibleInterface(window);
    // The limit of 30 levels ends the descent even if an interface keeps answering childAt with
    // something.
    for (int depth = 0; next && depth < 30; ++depth) {
        found = next;
        // childAt takes screen coordinates, so the same point serves at each level without being
        // mapped.
        next = next->childAt(onScreen.x(), onScreen.y());
    }
    return found ? found->object() : nullptr;
}

// What a reader that walks the tree for a point finds there (as Orca 43 does): the
// first showing control in child order whose box holds it, depth first.
QObject* walkedTo(QAccessibleInterface* node, QPoint onScreen)
{
    // A node that is hidden, or whose box misses the point, rules out its whole subtree: its
    // children are not looked at.
    if (node->state().invisible || !node->rect().contains(onScreen))
        return nullptr;
    // The first child that yields anything wins, so of two overlapping siblings the earlier in
    // child order is found, even if the later one is drawn in front. That is how this walk can
    // differ from pointedAt.
    for (int k = 0; k < node->childCount(); ++k) {
        if (QObject* found = walkedTo(node->child(k), onScreen))
            return found;
    }
    // No child holds the point, so it belongs to this node itself.
    return node->object();
}

// Whether a player sees the control: an image with no picture draws nothing, and
// a shape lets the pointer through.
bool seen(const QWidget* control)
{
    // Null for a control that is not an ImageControl, and then the picture plays no part in the
    // answer.
    const auto* image = qobject_cast<const ImageControl*>(control);
    return control->isVisible() && !control->testAttribute(Qt::WA_TransparentForMouseEvents) &&
           !(image && !image->picture());
}

// Whether a control that is seen lies in front of this one at the point.
bool coveredAt(const QWidget* control, QPoint point)
{
    // Qt paints siblings in the order of this list, so those after the control lie in front of it.
    // The control must have a parent widget, and the point is in that parent's coordinates, as
    // geometry() is.
    const QObjectList& siblings = control->parentWidget()->children();
    for (qsizetype k = siblings.indexOf(control) + 1; k < siblings.size(); ++k) {
        // children() also lists objects that are not widgets; the cast turns those into null and
        // they are passed over.
        const auto* sibling = qobject_cast<const QWidget*>(siblings.at(k));
        if (sibling && seen(sibling) && sibling->geometry().contains(point))
            return true;
    }
    return false;
}

// What a reader reads of a window as it opens, as a dialog: the texts that show,
// label nothing and take no focus (a focusable one passes for a control's label),
// from the top down and left to right.
QStringList readOnOpening(QWidget* window)
{
    // Walks the tree breadth first with pending as the queue, so texts are gathered at any depth
    // but in tree order. The sort afterwards puts them in the order of the screen.
    QList<QAccessibleInterface*> texts;
    QList<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.isEmpty()) {
        QAccessibleInterface* node = pending.takeFirst();
        for (int k = 0; k < node->childCount(); ++k)
            pending.append(node->child(k));
        // Asking for relations without a filter drops a text that has a relation of any kind,
        // whether it labels another control or is labelled by one.
        if (node->role() == QAccessible::StaticText && !node->state().invisible &&
            !node->state().focusable && node->relations().isEmpty())
            texts.append(node);
    }
    // Compares the top edge first and the left edge only on a tie: a text at top 40, left 200
    // comes before one at top 60, left 10. Texts on one line go left to right only if their tops
    // are exactly equal.
    std::sort(texts.begin(), texts.end(), [](QAccessibleInterface* a, QAccessibleInterface* b) {
        return std::pair(a->rect().top(), a->rect().left()) <
               std::pair(b->rect().top(), b->rect().left());
    });
    QStringList lines;
    for (QAccessibleInterface* text : texts)
        lines << text->text(QAccessible::Name);
    return lines;
}

// Asks for the state a reader is given, which is not the same as QWidget::isVisible(): a text
// covered by another can be visible as a widget and still not be showing here. An object without
// an interface counts as not showing.
bool showing(QObject* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face && !face->state().invisible;
}

// Turns the list into one string, so a single comparison covers the names, roles, order and number
// of items, and a failure prints them all. An item with an empty name, such as a separator, leaves
// just a slash and its role number.
QString describe(const QList<Exposed>& items)
{
    QStringList parts;
    for (const Exposed& item : items)
        parts.append(QStringLiteral("%1/%2").arg(item.name).arg(int(item.role)));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Checks the accessible interfaces of the real windows. Each slot ending in _data fills the rows
// that Qt Test hands one by one to the slot of the same name without the ending. The tests build
// their fixture as a local object, so clicks, ticks and table entries made for one row do not
// reach the next.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts are those of a window just opened, before any click or tick. Rows for the
    // games come from matchGames and those for the last table row from lastPlace, so they follow
    // changes there; the remaining rows are spelled out by hand.
    void controlsHaveNamesAndRoles_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        // The roles are held as int because that is the type of the column; a failed comparison
        // therefore prints role numbers.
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
            // Decides which points the window must open with: pointsAtStart for a game that races
            // the clock, 0 for any other scoring.
            const bool racing = game.scoring == Scoring::RaceTheClock;
            QTest::addRow("%s, Available Points", game.window) << window << "Label1"
                                                               << "Available Points" << text;
            // The clock's name carries its meaning in front of the number, since no caption is
            // drawn for it. No tick has run yet, so the number is still gameSeconds.
            QTest::addRow("%s, clock", game.window)
                << window << "Clock"
                << "Time left " + textFromNumber(gameSeconds) << text;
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
                                    << "Cell 1, red cross" << picture;
        QTest::newRow("last cell") << "game2"
                                   << "Picture18"
                                   << "Cell 18, red cross" << picture;
        QTest::newRow("ball") << "game3"
                              << "ball"
                              << "Ball" << picture;
        QTest::newRow("first rank") << "HighScoreTable"
                                    << "Text1(0)"
                                    << "First place, Pelira, 5000" << text;
        QTest::newRow("first name") << "HighScoreTable"
                                    << "TopName(0)"
                                    << "First place name" << field;
        QTest::newRow("first score") << "HighScoreTable"
                                     << "TopScore(0)"
                                     << "First place score" << field;
        // The ordinal is looked up by lastPlace, the same index that goes into the object names
        // below, so the name and the control stay on the same row.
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
                                     << "Klovo Version 1.1" << text;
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
        // Queued before the window is loaded, so that random numbers drawn while it loads or opens
        // are a fixed 0.5 and the window comes up the same in each run.
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        // Searches at any depth by object name. Names such as "help(0)" or "TopName(0)" are whole
        // object names, with the parentheses as part of them.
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
        // Buttons and captions count from 1, the catalogue from 0: GAME 1 takes its help text from
        // matchGames[0].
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
        // The description is a text apart from the name, which controlsHaveNamesAndRoles checks
        // for the same buttons.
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
        // The last box and the last name of the design are two ways to the same row: index
        // highScorePlaces - 1 and names.back(). They match as long as the design holds one name
        // for each place.
        const HighScoreTexts design = designTable();
        QTest::newRow("last name")
            << QStringLiteral("TopName(%1)").arg(highScorePlaces - 1) << design.names.back();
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
        // textInterface() is null for a control that offers no text, so it is checked before the
        // calls that go through it.
        QVERIFY(face && face->textInterface());
        // The single run is expected of a read-only box, so the test first makes sure that the box
        // is one.
        QVERIFY(face->state().readOnly);
        QAccessibleTextInterface* read = face->textInterface();
        QCOMPARE(read->characterCount(), text.size());
        QCOMPARE(read->text(0, read->characterCount()), text);
        // For "Pelira", six characters, each offset from 0 to 5 must give a run from 0 to 6; the
        // end is one past the last character.
        for (int offset = 0; offset < text.size(); ++offset) {
            // Neither -1 is a valid answer, so a call that leaves start or end untouched fails the
            // comparisons.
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
        // %1 stands where the caption has its run of spaces. Each row fills it with hitsToFinish
        // less the hits the row makes, so the expected line moves with that constant.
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
        // The centre is in the target's own coordinates and is taken afresh for each click, so it
        // stays inside a target that changes place or size between hits.
        for (int hit = 0; hit < hits; ++hit)
            QTest::mouseClick(clicked, Qt::LeftButton, {}, clicked->rect().center());
        // Confirms that each click counted before the reading is judged, so a missed click is not
        // mistaken for a wrong name.
        QCOMPARE(labelOf(&form, "hits")->text(), QString::number(hitsToFinish - hits));
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(form.findChild<QWidget*>(caption));
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        // The count is heard in the line, not a second time on its own.
        QVERIFY(!showing(labelOf(&form, "hits")));
    }

    // The values each game draws read with their captions: the one drawn beside
    // the points, and for the clock, which has none, what it counts.
    void valuesReadWithTheirCaptions_data()
    {
        QTest::addColumn<QString>("window");
        for (const MatchGame& game : matchGames)
            QTest::newRow(game.window) << QString::fromLatin1(game.window);
    }
    void valuesReadWithTheirCaptions()
    {
        QFETCH(QString, window);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        QAccessibleInterface* points =
            QAccessible::queryAccessibleInterface(labelOf(&form, "points"));
        QVERIFY(points);
        // Each entry pairs the interface of the related control with the kind of relation, so
        // first.first below is the caption's interface. The size is compared beforehand because a
        // failed QCOMPARE leaves the function, and first() must not be called on an empty list.
        const auto labels = points->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Available Points"));
        // The name of the points is the bare number: the caption reaches a reader through the
        // relation and is not repeated in the name.
        QCOMPARE(points->text(QAccessible::Name), labelOf(&form, "points")->text());

        QAccessibleInterface* clock =
            QAccessible::queryAccessibleInterface(labelOf(&form, "Clock"));
        QVERIFY(clock);
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("Time left 20"));
        // Firing the timer by hand gives one tick without waiting a second. The clock is then read
        // through the interface obtained before the tick, so its name has to follow the label's
        // current text: 20 becomes 19.
        timerOf(&form, "Timer1")->fire();
        QCOMPARE(clock->text(QAccessible::Name), QStringLiteral("Time left 19"));
    }

    // A cell says what it shows.
    void cellsSayWhetherTheyHoldACircle()
    {
        ShownGame<Game2> play;
        QVERIFY(play.shown);
        // The cast is unchecked: it holds only while ShownGame<Game2> makes a Game2Driver.
        auto& circles = static_cast<Game2Driver&>(*play.driver);
        PictureBox* cell = play.game->cell(4);
        circles.spawn(4, 0);
        QCOMPARE(exposedAs(cell).name, QStringLiteral("Cell 4, blue circle"));
        circles.clickCell(4);
        QCOMPARE(exposedAs(cell).name, QStringLiteral("Cell 4, red cross"));
        // The neighbour shows that the circle and the click changed cell 4 alone.
        QCOMPARE(exposedAs(play.game->cell(5)).name, QStringLiteral("Cell 5, red cross"));
    }

    // A text wholly covered by another in front of it is not showing to a reader,
    // and shows again once uncovered.
    void coveredTextsAreNotShowing()
    {
        ShownMainWindow main;
        QVERIFY(main.shown);
        Klovo& klovo = main.klovo;
        // Moves the pointer over a control, to its centre unless a point in the control's own
        // coordinates is given. The events go to the window rather than to the control, so Qt
        // itself decides what lies under the pointer. Two moves one pixel apart make sure that the
        // last is a change of position, wherever the pointer was.
        auto pointAt = [&klovo](QWidget* control, std::optional<QPoint> at = {}) {
            const QPoint point = control->mapTo(&klovo, at.value_or(control->rect().center()));
            QTest::mouseMove(klovo.windowHandle(), point + QPoint(1, 0));
            QTest::mouseMove(klovo.windowHandle(), point);
        };
        QLabel* choose = klovo.help(0);
        QVERIFY(showing(choose));

        // Index 1 is the second game, whose help is help(2); help(0) is the text shown while no
        // button is pointed at.
        pointAt(klovo.games().at(1).button);
        QVERIFY(klovo.help(2)->isVisible());
        QVERIFY(showing(klovo.help(2)));
        QVERIFY(!showing(choose));

        // Over the picture behind, clear of the buttons.
        QWidget* image1 = klovo.findChild<QWidget*>("Image1");
        // Ten pixels in from the left and bottom edges of the picture. Leaving the button has to
        // hide its help, and that uncovers the first text again.
        pointAt(image1, QPoint(10, image1->height() - 10));
        QVERIFY(!klovo.help(2)->isVisible());
        QVERIFY(showing(choose));

        // Finishing the match brings up the game-over text, a second and different cover for the
        // same label.
        MainDriver(main).playTheRest();
        QVERIFY(klovo.Gameover()->isVisible());
        QVERIFY(showing(klovo.Gameover()));
        QVERIFY(!showing(choose));
    }

    // About and the table read whole as they open, as dialogs do; the windows a
    // player plays in are frames.
    void sideWindowsReadAsDialogs_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("role");
        const int frame = QAccessible::Window;
        const int dialog = QAccessible::Dialog;
        QTest::newRow("klovo") << "klovo" << frame;
        for (const MatchGame& game : matchGames)
            QTest::newRow(game.window) << QString::fromLatin1(game.window) << frame;
        QTest::newRow("HighScoreTable") << "HighScoreTable" << dialog;
        QTest::newRow("About") << "About" << dialog;
    }
    void sideWindowsReadAsDialogs()
    {
        QFETCH(QString, window);
        QFETCH(int, role);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(face);
        QCOMPARE(int(face->role()), role);
        // A window's name must be its title, so a reader announces what the title bar shows.
        QCOMPARE(face->text(QAccessible::Name), form.windowTitle());
    }

    // The list is exact, in number and order. Label2 reads as "Version 1.1" when asked directly,
    // but it must not come up as a line of its own here, where the title already says the version.
    void aboutReadsItsLines()
    {
        Session fixture;
        Form& about = fixture.forms.get(QStringLiteral("About"));
        about.Show();
        QCOMPARE(readOnOpening(&about),
                 QStringList({"Klovo Version 1.1", "Programmed by The Klovo developers",
                              "Comments/Bug report email to: klovo-devel@example.org"}));
    }

    // The table reads its rows as a place, a name and a score, kept up with an entry.
    void tableReadsItsRows()
    {
        Session fixture;
        // The typed reference is needed for the row accessors and for HIGH(). The cast is
        // unchecked and relies on the form of this name being a HighScoreTable.
        auto& table =
            static_cast<HighScoreTable&>(fixture.forms.get(QStringLiteral("HighScoreTable")));
        table.Show();
        QStringList lines = readOnOpening(&table);
        // One line for the title and one for each place. A wrong count stops the test here, before
        // the lines are indexed.
        QCOMPARE(lines.size(), 1 + highScorePlaces);
        QCOMPARE(lines.at(0), QStringLiteral("High Score Table"));
        QCOMPARE(lines.at(1), QStringLiteral("First place, Pelira, 5000"));
        for (int row = 0; row < highScorePlaces; ++row) {
            QVERIFY2(lines.at(1 + row).endsWith(
                         QStringLiteral(", %1, %2")
                             .arg(table.TopName(row)->text(), table.TopScore(row)->text())),
                     qPrintable(lines.at(1 + row)));
        }

        // The angle brackets must be read out as typed, not taken as markup. The fields are filled
        // before HIGH(), which enters them: 9999 beats the 5000 in first place, so Pelira moves
        // down to second.
        table.HighName()->setText(QStringLiteral("Ana <b>"));
        table.HighScore()->setText(QStringLiteral("9999"));
        table.HIGH();
        // The lines are copies of the texts, so they have to be gathered again after the entry.
        lines = readOnOpening(&table);
        QCOMPARE(lines.at(1), QStringLiteral("First place, Ana <b>, 9999"));
        QCOMPARE(lines.at(2), QStringLiteral("Second place, Pelira, 5000"));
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
        // The relation is asked of the number and leads to the caption, as with the points in the
        // games.
        const auto labels = total->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object()->objectName(), QStringLiteral("Label1"));
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Total Score"));
    }

    // The high-score fields read as their rank, then their value: the name or score.
    void scoreFieldsCarryTheirValue()
    {
        // The table is loaded but not shown: names and values have to be right without the window
        // being on the screen.
        Session fixture;
        Form& table = fixture.forms.get(QStringLiteral("HighScoreTable"));
        QAccessibleInterface* name =
            QAccessible::queryAccessibleInterface(table.findChild<QWidget*>("TopName(1)"));
        QVERIFY(name);
        QCOMPARE(name->text(QAccessible::Name), QStringLiteral("Second place name"));
        // Index 1 is the second row in both the box's name and the design, which is why the name
        // above says second place.
        QCOMPARE(name->text(QAccessible::Value), designTable().names[1]);
    }

    // The real name prompt: its text field reads as the question above it.
    void namePromptFieldReadsAsTheQuestion()
    {
        const QString question =
            QStringLiteral("You have achieved a high score. Please type in your name.");
        Exposed field;
        // Set up before InputBox is called, because that call does not return until the dialog has
        // closed. The callback just records the field and closes the dialog; a failed QCOMPARE
        // inside it would leave the lambda and not the test.
        DialogAnswer answer([&field](QInputDialog& dialog) {
            field = exposedAs(dialog.findChild<QLineEdit*>());
            dialog.close();
        });
        DialogPrompt prompt;
        // Closing the dialog without accepting it gives an empty name.
        QCOMPARE(prompt.InputBox(nullptr, question, QStringLiteral("KLOVO")), QString());
        QCOMPARE(field.name, question);
        QCOMPARE(int(field.role), int(QAccessible::EditableText));
    }

    // The rows are the main window and the games, the windows whose File and Help menus are
    // compared below.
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
        // itemsOf lists one level, so the bar gives just the two titles and each menu is queried
        // separately. In a Qt menu text an '&' marks the access key, and none may be left in these
        // names.
        const QList<Exposed> bar = itemsOf(form.menuBar());
        QCOMPARE(describe(bar), QStringLiteral("File/%1 Help/%1").arg(int(QAccessible::MenuItem)));

        auto* file = form.findChild<QMenu*>(QStringLiteral("mnuFile"));
        auto* help = form.findChild<QMenu*>(QStringLiteral("mnuHelp"));
        QVERIFY(file && help);
        const int item = QAccessible::MenuItem;
        const int separator = QAccessible::Separator;
        // The first arg() replaces all three %1 and the second the %2. The lone "/%2" is the
        // separator, whose name is empty.
        QCOMPARE(describe(itemsOf(file)),
                 QStringLiteral("New/%1 High Score/%1 /%2 Exit/%1").arg(item).arg(separator));
        QCOMPARE(describe(itemsOf(help)), QStringLiteral("About/%1").arg(item));
    }

    // Pointing at a control names that control, not the picture behind it.
    void pointingNamesTheControlUnderThePointer_data()
    {
        QTest::addColumn<QString>("window");
        // This fixture is used just to list the window names, so each defined window gets a row
        // without being written here.
        Session fixture;
        for (const QString& name : fixture.forms.definedNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void pointingNamesTheControlUnderThePointer()
    {
        QFETCH(QString, window);
        Session fixture;
        fixture.random.draws.assign(16, 0.5f);
        Form& form = fixture.forms.get(window);
        form.Show();
        // Counts the controls that were named as themselves. The check after the loop keeps the
        // test from passing on a window where nothing was pointed at.
        int pointed = 0;
        // Direct children are enough for coveredAt, which compares siblings, and their geometry is
        // in the client area's coordinates, the ones used for the spots.
        const auto controls = form.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) {
            if (!seen(control))
                continue;
            // Its centre, or else a corner where nothing lies in front of it.
            const QRect box = control->geometry().adjusted(2, 2, -2, -2);
            // The corners are taken two pixels inside the edges. A control at (10, 20) that is 100
            // wide and 40 high gives spots from (12, 22) to (107, 57).
            const QList<QPoint> spots = {box.center(), box.topLeft(), box.topRight(),
                                         box.bottomLeft(), box.bottomRight()};
            // Takes the first spot that nothing seen lies in front of, with the centre preferred.
            // A control covered at all five fails the test by name rather than being skipped.
            const auto spot = std::find_if(spots.begin(), spots.end(), [control](QPoint point) {
                return !coveredAt(control, point);
            });
            QVERIFY2(spot != spots.end(), qPrintable(control->objectName()));
            // Mapped from the client area, not from the form, because the spots are relative to
            // the former; the accessible calls expect screen coordinates.
            const QPoint onScreen = form.client()->mapToGlobal(*spot);
            QObject* named = pointedAt(&form, onScreen);
            // Both ways of looking up a point must agree before it is asked whether the answer is
            // right. They can part where controls overlap, since the walk goes by child order and
            // the hit test by what childAt answers.
            QObject* walked = walkedTo(QAccessible::queryAccessibleInterface(&form), onScreen);
            QVERIFY2(walked == named, qPrintable(QStringLiteral("%1: walking finds %2")
                                                     .arg(control->objectName(),
                                                          walked ? walked->objectName()
                                                                 : QStringLiteral("nothing"))));
            // A count heard in its caption is named there, with the caption.
            if (QAccessible::queryAccessibleInterface(control)->state().invisible) {
                // The point must lead to some other control whose name contains the count's
                // current text, as the instruction's does.
                auto* line = qobject_cast<QWidget*>(named);
                QVERIFY2(line && line != control &&
                             QAccessible::queryAccessibleInterface(line)
                                 ->text(QAccessible::Name)
                                 .contains(labelOf(&form, control->objectName())->text()),
                         qPrintable(control->objectName()));
                // Such a count is not named as itself, so it skips the check below and is not
                // added to pointed.
                continue;
            }
            QVERIFY2(named == control,
                     qPrintable(QStringLiteral("%1 names %2")
                                    .arg(control->objectName(),
                                         named ? named->objectName() : QStringLiteral("nothing"))));
            ++pointed;
        }
        QVERIFY(pointed > 0);
    }
};

// The include after this line brings in the generated meta-object code, which a Q_OBJECT class
// declared in a .cpp file needs in order to link.
KLOVO_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
