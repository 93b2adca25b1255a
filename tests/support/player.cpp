// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/player.h"

#include "games/ballmotion.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/support/klovotest.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"
#include "ui/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <random>

namespace {

using Rng = std::mt19937;

// Plays long random sessions against the real windows and checks after an action that the program
// still keeps its rules. An action is a kind plus a seed that settles its random choices, so a
// list can be written as text, read back, replayed and shrunk. The storm notes the state of the
// match, carries out the action, then compares the windows with its own record of scores and
// table. Its own clock fires the timers, and a second one stamps the mouse events. The first
// failed check ends the replay, and shrinking replays shorter lists that still fail the same way.
int pick(Rng& rng, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

// Each call moves the generator on, whatever p is, so adding, removing or reordering calls changes
// what an existing seed plays.
bool chance(Rng& rng, double p)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p;
}

double uniform(Rng& rng, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(rng);
}

// Like the game's own source: 24 bits, so never 1.0.
float unitDraw(Rng& rng)
{
    return drawFrom24Bits(rng() >> 8);
}

// The max() keeps the range of pick() valid for an empty rectangle, which then gives its top-left
// corner. A box 10 pixels wide at left 5 gives columns 5 to 14.
QPoint pointIn(Rng& rng, const QRect& rect)
{
    return {rect.left() + pick(rng, std::max(rect.width(), 1)),
            rect.top() + pick(rng, std::max(rect.height(), 1))};
}

struct KindName
{
    PlayerAction::Kind kind;
    const char* name;
    // Shares in a storm spell. The column adds up to 95, so a click is drawn 34 times in 95; a
    // weight of 0 leaves the kind out of that spell.
    int stormWeight;
    int playWeight; // a spell of plain playing, so that matches get to their end
};

// randomActions walks this table in order, so moving an entry or changing a weight changes the
// list that a seed gives. The names are also the text form of a list: they must differ from each
// other and hold no space or colon.
constexpr std::array<KindName, 9> kinds = {{
    {PlayerAction::Kind::Click, "click", 34, 0},
    {PlayerAction::Kind::Hit, "hit", 0, 45},
    {PlayerAction::Kind::DoubleClick, "dclick", 5, 2},
    {PlayerAction::Kind::Move, "move", 8, 4},
    {PlayerAction::Kind::Menu, "menu", 2, 0},
    {PlayerAction::Kind::Key, "key", 6, 0},
    {PlayerAction::Kind::CloseBox, "close", 1, 0},
    {PlayerAction::Kind::Wait, "wait", 34, 45},
    {PlayerAction::Kind::Settle, "settle", 5, 4},
}};

const char* kindName(PlayerAction::Kind kind)
{
    for (const KindName& entry : kinds) {
        if (entry.kind == kind)
            return entry.name;
    }
    return "?";
}

// What players type, the awkward ones well represented.
QString randomName(Rng& rng)
{
    static const QStringList awkward = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("  Ada  "),
        QStringLiteral("&&x"),
        QStringLiteral("&Exit"),
        QStringLiteral("<b>bold</b>"),
        QStringLiteral("<img src=x>"),
        QStringLiteral("%1 %2"),
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
        QStringLiteral("\U0001F600e\u0301"),
        QStringLiteral("a\tb"),
        QStringLiteral("Grace"),
    };
    // Six names in ten come from the list above; the others are built letter by letter below.
    if (chance(rng, 0.6))
        return awkward.at(pick(rng, awkward.size()));
    static const QString letters = QStringLiteral("abcXYZ &<>%\\\"'0123456789\u00e9\u4e2d");
    QString name;
    // One built name in a hundred has 32767 characters, the others 0 to 23, so an empty name can
    // come from here as well.
    const int length = chance(rng, 0.01) ? 32767 : pick(rng, 24);
    for (int i = 0; i < length; ++i)
        name += letters.at(pick(rng, letters.size()));
    return name;
}

struct Entry
{
    QString name;
    QString score;
};

// A running timer's ticks on the storm's own clock: due on a fixed grid, each a
// few milliseconds early or late, so that ticks due together come in any order.
struct TimerTicks
{
    // Becomes null when the timer is deleted, so an entry may outlive its window until syncTimers
    // drops it.
    QPointer<FormTimer> timer;
    // The storm time at which the timer was first found running. Tick number count is due at start
    // + count * period, give or take the jitter.
    double start = 0;
    // The number of the tick that is due next, counted from 1.
    long long count = 0;
    double due = 0;
};

// The mouse events of a real pointer, sent to the window as the platform sends
// them (the window hands them to the front-most control under the point, past any
// popup), without running the event loop: the storm's clock alone drives the
// timers. A second press soon after the first and close to it also brings the
// double-click that the platform would make of it.
ulong mouseTime = 0;

struct LastPress
{
    QPointF global;
    // No real press has this button, so a cleared record pairs with nothing.
    Qt::MouseButton button = Qt::NoButton;
    ulong time = 0;
};
LastPress lastPress;

bool makesDoubleClick(QPointF global, Qt::MouseButton button)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF delta = global - lastPress.global;
    const int distance = hints->mouseDoubleClickDistance();
    // mouseTime only ever grows, so the unsigned difference cannot wrap. With an interval of 400
    // ms, a gap of 50 makes a pair and one of 1000 does not. The distance is tested on each axis
    // in global coordinates, so a moved window does not confuse it.
    return button == lastPress.button &&
           mouseTime - lastPress.time < ulong(hints->mouseDoubleClickInterval()) &&
           std::abs(delta.x()) <= distance && std::abs(delta.y()) <= distance;
}

void mouseEvent(QWidget* window, QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button,
                QEvent::Type type)
{
    // Handling the first event may destroy the native window, so the handle is guarded and tested
    // again before the second.
    const QPointer<QWindow> handle = window->windowHandle();
    if (!handle)
        return;
    const QPointF global = window->mapToGlobal(QPointF(at));
    bool doubleClick = false;
    if (type == QEvent::MouseButtonPress) {
        doubleClick = makesDoubleClick(global, button);
        // A third quick press starts a new pair, as on the platform.
        lastPress = doubleClick ? LastPress{} : LastPress{global, button, mouseTime};
    }
    // The press goes out first and the double-click after it, as a separate event. For a move or a
    // release doubleClick stays false and the loop ends after one event.
    for (QEvent::Type sent : {type, QEvent::MouseButtonDblClick}) {
        if (!handle || (sent == QEvent::MouseButtonDblClick && !doubleClick))
            break;
        QMouseEvent event(sent, QPointF(at), global, button, buttons, Qt::NoModifier);
        event.setTimestamp(mouseTime);
        QCoreApplication::sendEvent(handle, &event);
    }
}

// The player together with the record that the program is checked against. The report is held by
// reference and must outlive the storm; the program is owned here and replaced by a new one
// whenever it ends.
class Storm
{
public:
    explicit Storm(StormReport& report) : m_report(report) { startProgram(); }

    // The order matters. prepare() takes its draws from the seed before the action goes on with
    // the same generator, and beforeAction() must note the state before anything changes.
    // afterAction() then judges the difference between the two states.
    void play(const PlayerAction& action)
    {
        Rng rng(action.seed);
        prepare(rng);
        beforeAction();
        switch (action.kind) {
        case PlayerAction::Kind::Click:
            click(rng, false);
            break;
        case PlayerAction::Kind::Hit:
            hit(rng);
            break;
        case PlayerAction::Kind::DoubleClick:
            click(rng, true);
            break;
        case PlayerAction::Kind::Move:
            move(rng);
            break;
        case PlayerAction::Kind::Menu:
            menuCommand(rng);
            break;
        case PlayerAction::Kind::Key:
            key(rng);
            break;
        case PlayerAction::Kind::CloseBox:
            closeBox(rng);
            break;
        case PlayerAction::Kind::Wait:
            advance(waitMs(rng), rng);
            break;
        case PlayerAction::Kind::Settle:
            settle();
            break;
        }
        afterAction(action.kind == PlayerAction::Kind::CloseBox);
    }

    bool failed() const { return !m_report.failure.isEmpty(); }

private:
    // Counts the check and records the first failure only; a later one leaves that text alone. It
    // neither throws nor stops, so a caller that cannot go on after a failure must test the result
    // or failed() itself.
    bool check(bool holds, const char* what, const QString& details = QString())
    {
        ++m_report.checks;
        if (!holds && !failed())
            m_report.failure = QString::fromLatin1(what) + QStringLiteral(": ") + details;
        return holds;
    }

    Forms& forms() { return m_app->forms; }
    Klovo& klovo() { return forms().get<Klovo>(); }
    bool klovoLoaded() { return forms().isLoaded(QStringLiteral("klovo")); }
    HighScoreTable& table() { return forms().get<HighScoreTable>(); }

    // Sorted by name because windows are picked by index: a seed must find the same window at the
    // same place, in whatever order the forms are listed.
    QList<Form*> loadedForms()
    {
        QStringList names = forms().loadedNames();
        names.sort();
        QList<Form*> windows;
        for (const QString& name : names)
            windows << &forms().get(name);
        return windows;
    }

    QList<Form*> visibleForms()
    {
        QList<Form*> windows = loadedForms();
        windows.removeIf([](Form* window) { return !window->isVisible(); });
        return windows;
    }

    // The loaded game window, if any.
    Form* game()
    {
        // Hidden windows count too, and the first loaded name wins. That there is no second one is
        // checked separately in checkWindows().
        for (const QString& name : m_gameNames) {
            if (forms().isLoaded(name))
                return &forms().get(name);
        }
        return nullptr;
    }

    // Reads the last character only: game2 gives 2. This holds for names that end in a single
    // digit.
    static int gameNumber(const QObject* window)
    {
        return window->objectName().back().digitValue();
    }

    void startProgram()
    {
        closePopups();
        // The new fixture is built before the assignment destroys the old one, so for a moment
        // both exist.
        m_app = std::make_unique<KlovoFixture>();
        m_windows.clear();
        m_ticks.clear();
        // The record stays empty until the table's window loads and windowLoaded() fills it.
        m_table.reset();
        m_ended = 0;
        // lastPress and mouseTime are shared by successive runs and storms. A jump of 100 seconds
        // keeps the first press of this run from pairing with the last one of the run before.
        mouseTime += 100000;
        // Connected before the main window is asked for, so that windows loaded from here on are
        // noted. The forms object is the context, so the connections end with it.
        QObject::connect(&forms(), &Forms::loaded, &forms(),
                         [this](const QString& name) { windowLoaded(name); });
        QObject::connect(&forms(), &Forms::unloaded, &forms(),
                         [this](const QString& name) { m_unloadedNow << name; });
        QObject::connect(&forms(), &Forms::allUnloaded, &forms(), [this] { ++m_ended; });
        klovo().Show();
        for (std::size_t k = 0; k < m_gameNames.size(); ++k)
            m_gameNames[k] = klovo().games()[k].window;
    }

    void windowLoaded(const QString& name)
    {
        m_loadedNow << name;
        Form& window = forms().get(name);
        // Guarded pointers, which let programEnded() see whether the objects were really deleted.
        m_windows << &window;
        // Any window's New sets the flag, however it was triggered: by menu, by key or by the
        // player's direct call. checkMatch() accepts a reset of scores and buttons on its
        // strength.
        if (auto* newGame = window.findChild<QAction*>(QStringLiteral("mnuFileNew")))
            QObject::connect(newGame, &QAction::triggered, &window, [this] { m_newGame = true; });
        if (name == QLatin1String("HighScoreTable")) {
            // A record that already exists means that the table was loaded earlier in this run. A
            // second load would put the design's rows in place of the entries made since.
            check(!m_table, "table lost", QStringLiteral("the table loaded again, with defaults"));
            const HighScoreTexts design = designTable();
            m_table.emplace();
            for (int row = 0; row < 5; ++row)
                m_table->push_back({design.names[row], design.scores[row]});
        }
        // The highest score allowed for game 2 depends on its ticks, so they are counted afresh
        // for each load.
        if (name == QLatin1String("game2"))
            m_game2Ticks = 0;
    }

    static void closePopups()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The game's chance and the answer to a prompt, decided by the action.
    void prepare(Rng& rng)
    {
        ScriptedRandom& random = m_app->random;
        // Draws left over from the last action are thrown away, so the game's chance depends on
        // this action's seed alone. Running out of the 256 is reported by afterAction().
        random.draws.clear();
        for (int i = 0; i < 256; ++i)
            random.draws.push_back(unitDraw(rng));
        random.ranOut = false;
        m_app->prompt.answers.clear();
        // Cancel gives "", as an empty field does.
        const bool cancel = chance(rng, 0.25);
        // This is the name expected in the table afterwards. Cancel and an empty field both expect
        // an empty one; they differ in whether the prompt finds an answer in its list.
        m_promptAnswer = cancel ? QString() : randomName(rng);
        if (!cancel)
            m_app->prompt.answers << m_promptAnswer;
        // The prompt may open in the middle of the action. With a seed of its own, its draws do
        // not depend on how far the action has got with its generator.
        const std::uint32_t promptSeed = rng();
        m_app->prompt.whileOpen = [this, promptSeed] { promptOpen(promptSeed); };
    }

    // While the modal prompt is open no window takes input; the timers go on.
    void promptOpen(std::uint32_t seed)
    {
        check(!m_promptIsOpen, "prompt twice", QStringLiteral("a prompt opened inside another"));
        m_promptIsOpen = true;
        ++m_report.prompts;
        Klovo& main = klovo();
        check(main.isVisible() && main.Gameover()->isVisible(), "prompt too early",
              QStringLiteral("main window or \"game over\" not on screen"));
        check(main.allGamesPlayed(), "prompt mid-match",
              QStringLiteral("a game button is still enabled"));
        // The record still holds the old fifth place here, and the total must be strictly above
        // it: 1000 against 1000 must open no prompt.
        check(m_table &&
                  int16FromText(main.TotalScore()->text()) > int16FromText(m_table->back().score),
              "prompt without a high score", main.TotalScore()->text());
        // The entry that checkMatch() adds to the record uses the total as it stands now, not what
        // the label shows after the action.
        m_promptTotal = main.TotalScore()->text();
        Rng rng(seed);
        // Three prompts in ten are answered at once; the others stay open for up to five seconds.
        // When a tick ended the match, this runs inside the outer advance() and moves the same
        // clock and the same list of ticks.
        advance(chance(rng, 0.3) ? 0.0 : uniform(rng, 0, 5000), rng);
        m_promptIsOpen = false;
    }

    static double waitMs(Rng& rng)
    {
        // Four waits in ten stay below 300 ms, four lie between 300 and 1500, and two between 1500
        // and 4000.
        const int band = pick(rng, 10);
        if (band < 4)
            return uniform(rng, 0, 300);
        if (band < 8)
            return uniform(rng, 300, 1500);
        return uniform(rng, 1500, 4000);
    }

    void syncTimers(Rng& rng)
    {
        // A timer found stopped loses its entry, so when it runs again it gets a new start and a
        // new grid. Deleted timers go the same way, which must happen before their pointers are
        // used.
        m_ticks.erase(std::remove_if(m_ticks.begin(), m_ticks.end(),
                                     [](const TimerTicks& ticks) {
                                         return !ticks.timer || !ticks.timer->isRunning();
                                     }),
                      m_ticks.end());
        for (Form* window : loadedForms()) {
            for (FormTimer* timer : window->findChildren<FormTimer*>()) {
                if (!timer->isRunning())
                    continue;
                const bool known =
                    std::any_of(m_ticks.begin(), m_ticks.end(),
                                [timer](const TimerTicks& ticks) { return ticks.timer == timer; });
                // The first tick is due one period from now: a timer with a period of 1000 found
                // at 5000 is due at 6000, up to 3 ms early or late.
                if (!known)
                    m_ticks.push_back({timer, m_now, 1, m_now + timer->periodMs() + jitter(rng)});
            }
        }
    }

    static double jitter(Rng& rng) { return uniform(rng, -3, 3); }

    // Time passes: every running timer ticks on its own period, in time order.
    void advance(double ms, Rng& rng)
    {
        const double end = m_now + ms;
        while (!failed()) {
            // Matched again before each tick, because the one just fired may have started, stopped
            // or deleted timers.
            syncTimers(rng);
            auto next = std::min_element(
                m_ticks.begin(), m_ticks.end(),
                [](const TimerTicks& a, const TimerTicks& b) { return a.due < b.due; });
            // A tick due exactly at the end still fires.
            if (next == m_ticks.end() || next->due > end)
                break;
            FormTimer* timer = next->timer;
            // Jitter, or a prompt that let time pass, can leave a due time behind the clock. The
            // max() keeps the clock from running back.
            m_now = std::max(m_now, next->due);
            ++next->count;
            // Reckoned from the start and not from this tick, so the jitter does not add up: with
            // start 0 and period 1000 the third tick is due within 3 ms of 3000, whatever the
            // first two did.
            next->due = next->start + double(next->count) * timer->periodMs() + jitter(rng);
            ++m_report.timerTicks;
            // Each of these ticks raises the score that checkMatch() accepts for game 2 by 100.
            if (timer->objectName() == QLatin1String("Timer2") &&
                timer->parent()->objectName() == QLatin1String("game2"))
                ++m_game2Ticks;
            // Everything needed from next is read and written before this call. A prompt opened in
            // here runs a nested advance() that may erase or add entries, after which the iterator
            // is no longer valid.
            timer->fire(); // may end the game, open the prompt and unload windows
        }
        // A prompt may have carried the clock past end already; that later time stands.
        m_now = std::max(m_now, end);
    }

    // Control back in the event loop for a moment: every posted event is delivered
    // (repaints, layouts, deferred deletes), but no timer runs, as the storm's own
    // clock drives them.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        KlovoFixture::settle(); // also the deletes asked for outside any event handler
    }

    // The targets a player aims at in a game window.
    static QList<QWidget*> gameTargets(Form* window, bool& anyCircle)
    {
        QList<QWidget*> targets;
        QList<QWidget*> circles;
        anyCircle = false;
        if (auto* wall = window->findChild<PictureBox*>(QStringLiteral("wall")))
            targets << wall;
        if (auto* ball = window->findChild<ImageControl*>(QStringLiteral("ball")))
            targets << ball;
        // The picture of this control is the pattern: a cell that shows the same one counts as a
        // circle. Without the control no cell does.
        auto* circle = window->findChild<ImageControl*>(QStringLiteral("Image1(0)"));
        for (int n = 1; n <= 18; ++n) {
            auto* cell = window->findChild<PictureBox*>(QStringLiteral("Picture%1").arg(n));
            if (!cell)
                continue;
            targets << cell;
            if (circle && cell->picture() == circle->picture())
                circles << cell;
        }
        // While a circle shows, circles are the only targets returned. Otherwise the caller gets
        // the wall, the ball and the cells that exist.
        if (!circles.isEmpty()) {
            anyCircle = true;
            return circles;
        }
        return targets;
    }

    void click(Rng& rng, bool doubleClick)
    {
        const QList<Form*> windows = visibleForms();
        if (windows.isEmpty())
            return;
        Form* window = windows.at(pick(rng, windows.size()));
        QWidget* target = window->client();
        const int aim = pick(rng, 100);
        bool anyCircle = false;
        const QList<QWidget*> targets = gameTargets(window, anyCircle);
        QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        // The main window's Exit ends the program: aimed at now and then only.
        const bool exitToo = chance(rng, 0.1);
        buttons.removeIf([exitToo](QPushButton* button) {
            return !button->isVisible() || (!exitToo && button->objectName() == "Exit");
        });
        QPoint at;
        // With circles showing, aims 0 to 84 go to a circle; with other targets only 0 to 74.
        // Buttons take what is left below 80, which is the whole of 0 to 79 in a window without
        // targets. The rest below 95 falls anywhere on the client area, and 95 to 99 anywhere in
        // the window.
        if (aim < 85 && !targets.isEmpty() && (anyCircle || aim < 75)) {
            target = targets.at(pick(rng, targets.size()));
            at = target->mapTo(window, pointIn(rng, target->rect()));
        } else if (aim < 80 && !buttons.isEmpty()) {
            target = buttons.at(pick(rng, buttons.size()));
            at = target->mapTo(window, pointIn(rng, target->rect()));
        } else if (aim < 95) {
            at = target->mapTo(window, pointIn(rng, target->rect()));
        } else {
            at = pointIn(rng, window->rect()); // the menu bar too
        }
        const Qt::MouseButton button = chance(rng, 0.05) ? Qt::RightButton : Qt::LeftButton;
        // Now and then a quick second click, which the platform makes a double-click.
        mouseTime += chance(rng, 0.05) ? 50 : 1000;
        // The press may unload the window, so the release and the second click go through a
        // guarded pointer.
        const QPointer<Form> pressed = window;
        mouseEvent(window, at, button, button, QEvent::MouseButtonPress);
        // A press dragged off before the release is no click.
        const QPoint release = chance(rng, 0.05) ? pointIn(rng, window->rect()) : at;
        if (pressed)
            mouseEvent(pressed, release, Qt::NoButton, button, QEvent::MouseButtonRelease);
        if (!doubleClick || !pressed || !pressed->isVisible())
            return;
        // A press 10 ms later at the same point is paired by mouseEvent() with the one above,
        // unless that one had itself completed a pair or was far from this point.
        mouseTime += 10;
        mouseEvent(pressed, at, button, button, QEvent::MouseButtonPress);
        if (pressed)
            mouseEvent(pressed, at, Qt::NoButton, button, QEvent::MouseButtonRelease);
    }

    // Carries a match forward. With a game on screen it clicks a target, a circle if one shows;
    // otherwise it chooses one of the games still enabled, or starts a new match when none is
    // left. With neither window on screen it does nothing.
    void hit(Rng& rng)
    {
        Form* window = game();
        if (!window || !window->isVisible()) {
            if (!klovoLoaded() || !klovo().isVisible())
                return;
            Klovo& main = klovo();
            QList<QWidget*> buttons;
            for (const Klovo::Game& game : main.games()) {
                if (game.button->isEnabled())
                    buttons << game.button;
            }
            if (buttons.isEmpty()) // the match is over: start the next
                main.findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
            else
                leftClick(&main, buttons.at(pick(rng, buttons.size())), rng);
            return;
        }
        bool anyCircle = false;
        const QList<QWidget*> targets = gameTargets(window, anyCircle);
        if (!targets.isEmpty())
            leftClick(window, targets.at(pick(rng, targets.size())), rng);
    }

    void leftClick(Form* window, QWidget* target, Rng& rng)
    {
        const QPoint at = target->mapTo(window, pointIn(rng, target->rect()));
        // A second passes before the press, so that hits in a row normally stay single clicks.
        mouseTime += 1000;
        const QPointer<Form> pressed = window;
        mouseEvent(window, at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        if (pressed)
            mouseEvent(pressed, at, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    }

    void move(Rng& rng)
    {
        const QList<Form*> windows = visibleForms();
        if (windows.isEmpty())
            return;
        Form* window = windows.at(pick(rng, windows.size()));
        const QPointer<Form> over = window;
        // One to six steps, 16 ms apart. Handling a move may hide or delete the window, so both
        // are tested before the next one.
        for (int steps = 1 + pick(rng, 6); steps > 0 && over && over->isVisible(); --steps) {
            mouseTime += 16;
            mouseEvent(over, pointIn(rng, over->rect()), Qt::NoButton, Qt::NoButton,
                       QEvent::MouseMove);
        }
    }

    void menuCommand(Rng& rng)
    {
        QList<Form*> windows = visibleForms();
        // Leaves out windows without the game menu, such as the table. The actions looked up below
        // must exist in the windows that remain.
        windows.removeIf([](Form* window) { return !window->findChild<QAction*>("mnuFileNew"); });
        if (windows.isEmpty())
            return;
        static const char* const items[] = {"mnuFileNew", "mnuFileHigh", "mnuFileExit",
                                            "mnuHelpAbout"};
        Form* window = windows.at(pick(rng, windows.size()));
        // Exit ends the program; it is chosen less often so that matches get played.
        const int item = chance(rng, 0.15) ? 2 : std::array{0, 1, 3}[pick(rng, 3)];
        window->findChild<QAction*>(QString::fromLatin1(items[item]))->trigger();
    }

    void key(Rng& rng)
    {
        struct Press
        {
            int key;
            // Zero means that the key code is sent instead of a letter.
            char letter;
            Qt::KeyboardModifiers modifiers;
        };
        static const Press presses[] = {
            {Qt::Key_F2, 0, Qt::NoModifier},
            {Qt::Key_Escape, 0, Qt::NoModifier},
            {Qt::Key_Return, 0, Qt::NoModifier},
            {Qt::Key_Enter, 0, Qt::KeypadModifier},
            {Qt::Key_Space, 0, Qt::NoModifier},
            {Qt::Key_Tab, 0, Qt::NoModifier},
            {Qt::Key_Down, 0, Qt::NoModifier},
            {0, 'f', Qt::AltModifier},
            {0, 'h', Qt::AltModifier},
            {0, 'x', Qt::AltModifier},
            {0, 'n', Qt::NoModifier},
            {0, 'a', Qt::NoModifier},
            {0, 'h', Qt::NoModifier},
            {Qt::Key_Alt, 0, Qt::NoModifier},
        };
        // F2 and Alt+X end a match or the program; the others are harmless more often.
        const int roll = pick(rng, 100);
        // Rolls 0 to 7 give F2 and 8 to 13 give Alt+X. The other 86 spread evenly over entries 1
        // to 13, which hold Alt+X again, so its full share is 6 + 86/13, about 12.6 in 100. The
        // fixed indices depend on the order of the table.
        const Press& press = roll < 8    ? presses[0]
                             : roll < 14 ? presses[9]
                                         : presses[1 + pick(rng, int(std::size(presses)) - 1)];
        const QList<Form*> windows = visibleForms();
        if (windows.isEmpty())
            return;
        Form* window = windows.at(pick(rng, windows.size()));
        // A popup menu that is open takes the keys, wherever the player looks.
        QWidget* target = QApplication::activePopupWidget();
        if (target) {
            if (QWidget* focus = target->focusWidget())
                target = focus;
        } else {
            // The window is made active first; the key then goes to its focus widget or, without
            // one, to the window itself.
            QApplication::setActiveWindow(window);
            target = window->focusWidget() ? window->focusWidget() : window;
        }
        if (press.letter)
            QTest::keyClick(target, press.letter, press.modifiers);
        else
            QTest::keyClick(target, Qt::Key(press.key), press.modifiers);
        // Alt+F or Alt+H opened a menu: mostly the player goes on with its keys.
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu || !chance(rng, 0.7))
            return;
        if (QWidget* focus = menu->focusWidget())
            menu = focus;
        static const char letters[] = {'n', 'h', 'x', 'a'};
        // Values 0 to 3 type one of the letters, 4 to 6 press a key: 5 gives index 1, which is
        // Down.
        const int next = pick(rng, 7);
        if (next < 4)
            QTest::keyClick(menu, letters[next]);
        else
            QTest::keyClick(menu,
                            std::array{Qt::Key_Escape, Qt::Key_Down, Qt::Key_Return}[next - 4]);
    }

    void closeBox(Rng& rng)
    {
        // Mostly a window on screen; now and then a hidden one, as a session ending
        // or a window manager may close those too.
        const QList<Form*> windows = chance(rng, 0.9) ? visibleForms() : loadedForms();
        if (windows.isEmpty())
            return;
        Form* window = windows.at(pick(rng, windows.size()));
        // Read before close(), after which the window may be gone. countEndings() uses it to tell
        // a forfeit from other endings.
        m_closedGame = window->objectName().startsWith(QLatin1String("game"));
        window->close();
    }

    // The match as the action found it. checkMatch() accepts a changed button or score only with a
    // reason seen during the action, so it needs both states.
    struct Before
    {
        std::array<bool, Klovo::gameCount> enabled{};
        std::array<QString, Klovo::gameCount> scores;
        bool gameover = false;
        // Prompts so far in this run of the program; the difference afterwards is what this action
        // opened.
        int prompts = 0;
        std::optional<std::vector<Entry>> table;
        // A name and not a pointer, as the window may be deleted by the time it is compared. Empty
        // when no game was running.
        QString game;
    };

    void beforeAction()
    {
        // The signal handlers fill these lists while the action runs, so clearing them here leaves
        // just this action's loads and unloads.
        m_loadedNow.clear();
        m_unloadedNow.clear();
        m_newGame = false;
        m_closedGame = false;
        m_promptTotal.clear();
        m_before = {};
        Klovo& main = klovo();
        for (int k = 1; k <= Klovo::gameCount; ++k) {
            m_before.enabled[k - 1] = main.Selgame(k)->isEnabled();
            m_before.scores[k - 1] = main.GameScore(k)->text();
        }
        m_before.gameover = main.Gameover()->isVisible();
        m_before.prompts = int(m_app->prompt.calls.size());
        // A copy, because the action may add an entry to the record, and the match is judged by
        // the fifth place from before it.
        m_before.table = m_table;
        if (Form* running = game())
            m_before.game = running->objectName();
    }

    void afterAction(bool closeBoxAction)
    {
        // Tested first, since a game played without its scripted chance would make the other
        // checks meaningless.
        check(!m_app->random.ranOut, "harness", QStringLiteral("ran out of scripted draws"));
        if (failed())
            return;
        // Must come before programEnded(), which resets the count of endings and loads the windows
        // of a new run.
        countEndings(closeBoxAction);
        if (m_ended || !klovoLoaded()) {
            programEnded();
            return;
        }
        checkWindows();
        checkMatch();
        checkTable();
        checkGame();
    }

    void countEndings(bool closeBoxAction)
    {
        m_report.gamesStarted +=
            int(std::count_if(m_loadedNow.begin(), m_loadedNow.end(), [](const QString& name) {
                return name.startsWith(QLatin1String("game"));
            }));
        if (m_before.game.isEmpty() || !m_unloadedNow.contains(m_before.game))
            return;
        // The order of the cases decides. New or the end of the program counts as abandoned even
        // when a close box caused it; next comes the forfeit. Of the rest, a score other than 0
        // means finished, except for game 2, which is always counted as timed out.
        const int k = m_before.game.back().digitValue();
        if (m_newGame || m_ended || !klovoLoaded())
            ++m_report.gamesAbandoned;
        else if (closeBoxAction && m_closedGame)
            ++m_report.gamesForfeited;
        else if (k != 2 && klovo().GameScore(k)->text() != QLatin1String("0"))
            ++m_report.gamesFinished;
        else
            ++m_report.gamesTimedOut;
    }

    // Exit, or the main window's close box: no window stays loaded, and every
    // window object goes once control is back in the event loop.
    void programEnded()
    {
        check(m_ended == 1, "program end", QStringLiteral("allUnloaded %1 times").arg(m_ended));
        check(forms().loadedNames().isEmpty(), "window left loaded",
              forms().loadedNames().join(QLatin1Char(' ')));
        // Deferred deletes are carried out here; testing the pointers any earlier would report
        // windows that are merely waiting for deletion.
        settle();
        for (const QPointer<Form>& window : m_windows)
            check(window.isNull(), "window left behind", window ? window->objectName() : "");
        // After a failure no new program starts, so the state that failed is not replaced.
        if (failed())
            return;
        ++m_report.programRuns;
        startProgram();
    }

    void checkWindows()
    {
        const QList<Form*> loaded = loadedForms();
        int games = 0;
        bool anyVisible = false;
        for (Form* window : loaded) {
            games += window->objectName().startsWith(QLatin1String("game"));
            anyVisible = anyVisible || window->isVisible();
        }
        check(games <= 1, "two games", QString::number(games));
        check(anyVisible, "no window on screen", forms().loadedNames().join(QLatin1Char(' ')));
        // Goes through Qt's own list of windows and not the forms, so that a window still on
        // screen after its unload is found.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Form*>(widget); window && window->isVisible())
                check(window->isLoaded(), "ghost window", window->objectName());
        }
        Klovo& main = klovo();
        const bool playing = game() != nullptr;
        // Exactly one of the two may hold: the main window on screen, or a game loaded.
        check(main.isVisible() != playing, "main window",
              playing ? QStringLiteral("on screen during a game")
                      : QStringLiteral("hidden with no game running"));
    }

    void checkMatch()
    {
        Klovo& main = klovo();
        std::array<bool, Klovo::gameCount> enabled{};
        long sum = 0;
        for (int k = 1; k <= Klovo::gameCount; ++k) {
            const QString& name = m_gameNames[k - 1];
            enabled[k - 1] = main.Selgame(k)->isEnabled();
            const QString text = main.GameScore(k)->text();
            const int score = int16FromText(text);
            sum += score;
            // The 2000 is 100 points for each of the 20 seconds that checkGame() allows on the
            // clock. Game 2 is bound by its ticks instead: three ticks allow 300.
            const int highest = k == 2 ? 100 * m_game2Ticks : 2000;
            check(score % 100 == 0 && score >= 0 && score <= highest, "score out of range",
                  QStringLiteral("Game%1Score %2").arg(k).arg(text));
            check(main.GameScore(k)->isHidden(), "score shown", QString::number(k));
            const bool ended = m_unloadedNow.contains(name);
            // A score has two reasons to change: its game was unloaded during this action, or New
            // set it back to 0.
            if (text != m_before.scores[k - 1])
                check(ended || (m_newGame && text == QLatin1String("0")), "score changed",
                      QStringLiteral("Game%1Score %2 -> %3 with no game ending")
                          .arg(k)
                          .arg(m_before.scores[k - 1], text));
            const bool loadedNow = m_loadedNow.contains(name);
            // Loads and buttons must agree. A game loads only if its button was enabled, a button
            // goes off only together with such a load, and it comes back only through New.
            if (loadedNow)
                check(m_before.enabled[k - 1], "game played twice", name);
            if (m_before.enabled[k - 1] && !enabled[k - 1])
                check(loadedNow, "button disabled", name + " was never loaded");
            if (!m_before.enabled[k - 1] && enabled[k - 1])
                check(m_newGame, "button enabled", name + " without New");
        }
        // Compared as text, so the label must show the sum in just the form that textFromNumber
        // gives.
        check(main.TotalScore()->text() == textFromNumber(double(sum)), "total",
              main.TotalScore()->text() + " is not the sum " + QString::number(sum));

        const bool allDisabled =
            std::none_of(enabled.begin(), enabled.end(), [](bool on) { return on; });
        const bool allEnabled =
            std::all_of(enabled.begin(), enabled.end(), [](bool on) { return on; });
        const bool gameover = main.Gameover()->isVisible();
        // The last game's button is already disabled while that game runs, so disabled buttons
        // alone do not end the match; the game must be unloaded too.
        check(gameover == (allDisabled && game() == nullptr), "game over",
              gameover ? QStringLiteral("shown mid-match") : QStringLiteral("not shown"));
        if (m_newGame) {
            check(!allDisabled && allEnabled && main.TotalScore()->text() == QLatin1String("0") &&
                      !gameover && game() == nullptr,
                  "New", QStringLiteral("not a fresh match"));
        }

        // At the end of a match the prompt comes exactly when the total beats fifth place.
        const int prompts = int(m_app->prompt.calls.size()) - m_before.prompts;
        bool expected = false;
        // Counts the change from hidden to shown. Later actions that find the label still on
        // screen expect no further prompt.
        if (gameover && !m_before.gameover) {
            ++m_report.matchesOver;
            // Until the table has loaded there is no record to read, and 1000 stands in for the
            // fifth place.
            const QString fifth = m_before.table ? m_before.table->back().score : "1000";
            expected = int16FromText(main.TotalScore()->text()) > int16FromText(fifth);
        }
        check(prompts == (expected ? 1 : 0), "prompt",
              QStringLiteral("%1 prompts, %2 expected, total %3")
                  .arg(prompts)
                  .arg(expected)
                  .arg(main.TotalScore()->text()));
        if (prompts == 1 && m_table) {
            // What HIGH does: the new entry takes the fifth place and rises past
            // every lower score; equal scores keep the order they came in.
            std::vector<Entry>& rows = *m_table;
            rows.back() = {m_promptAnswer, m_promptTotal};
            // The new entry starts last and the sort is stable: with 5000, 3000, 2000, 1500 above
            // it, a new 2000 ends up fourth, below the older 2000.
            std::stable_sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
                return int16FromText(a.score) > int16FromText(b.score);
            });
            ++m_report.tableEntries;
            check(table().isVisible(), "table", QStringLiteral("not shown after an entry"));
        }
    }

    void checkTable()
    {
        check(!m_unloadedNow.contains(QStringLiteral("HighScoreTable")), "table lost",
              QStringLiteral("unloaded while the program runs"));
        // Before the first load there is neither a window nor a record to compare.
        if (!m_table || !forms().isLoaded(QStringLiteral("HighScoreTable")))
            return;
        HighScoreTable& rows = table();
        for (int row = 0; row < 5; ++row) {
            const Entry& expected = m_table->at(row);
            // The texts must match character for character: a name typed with spaces around it
            // keeps them, and one with markup shows it as typed. The message cuts names to 40
            // characters, the comparison does not.
            check(rows.TopName(row)->text() == expected.name &&
                      rows.TopScore(row)->text() == expected.score,
                  "table row",
                  QStringLiteral("row %1 is \"%2\" %3, expected \"%4\" %5")
                      .arg(row)
                      .arg(rows.TopName(row)->text().left(40), rows.TopScore(row)->text(),
                           expected.name.left(40), expected.score));
            // Compared as numbers, because as text 900 would come after 1000. Equal neighbours are
            // allowed.
            if (row > 0)
                check(int16FromText(rows.TopScore(row)->text()) <=
                          int16FromText(rows.TopScore(row - 1)->text()),
                      "table order", QString::number(row));
        }
    }

    void checkGame()
    {
        Form* window = game();
        if (!window)
            return;
        const int k = gameNumber(window);
        check(!klovo().Selgame(k)->isEnabled(), "button", window->objectName() + " runs enabled");
        const double clock = numberFromText(labelOf(window, "Clock")->text());
        const double points = numberFromText(labelOf(window, "points")->text());
        check(clock >= 1 && clock <= 20, "clock", labelOf(window, "Clock")->text());
        QLabel* hitsLabel = labelOf(window, "hits");
        const double hits = hitsLabel ? numberFromText(hitsLabel->text()) : 0;
        // Game 2 earns its points by hits: three hits allow 0, 100, 200 or 300. The rules after
        // the return tie points to the clock and do not apply to it.
        if (k == 2) {
            check(std::fmod(points, 100) == 0 && points >= 0 && points <= 100 * hits, "points",
                  QStringLiteral("%1 with %2 hits").arg(points).arg(hits));
            return;
        }
        // In the other games the points follow the clock: at 7 they must read 700.
        check(points == clock * 100, "points", QStringLiteral("%1 at %2 s").arg(points).arg(clock));
        if (hitsLabel)
            check(hits >= 1 && hits <= 20, "hits", hitsLabel->text());
        if (auto* ball = window->findChild<QWidget*>(QStringLiteral("ball"))) {
            // The ball's own bounds, at 15 twips a pixel; 20 twips of slack above
            // and below.
            const QPoint place = ball->pos();
            // Twips become whole pixels rounded outwards, down for left and top, up for right and
            // bottom, so that rounding alone cannot fail the check. A top bound of 0 would give
            // floor(-20 / 15) = -2.
            const int left = int(std::floor(BallMotion::leftBound / 15));
            const int right = int(std::ceil(BallMotion::rightBound / 15));
            const int top = int(std::floor((BallMotion::topBound - 20) / 15));
            const int bottom = int(std::ceil((BallMotion::bottomBound + 20) / 15));
            check(place.x() >= left && place.x() <= right && place.y() >= top &&
                      place.y() <= bottom,
                  "ball", QStringLiteral("at %1, %2 px").arg(place.x()).arg(place.y()));
        }
    }

    StormReport& m_report;
    std::unique_ptr<KlovoFixture> m_app;
    QList<QPointer<Form>> m_windows; // every window object of this run
    std::vector<TimerTicks> m_ticks;
    // Storm time in milliseconds. It only moves forward and runs on when a new program starts.
    double m_now = 0;

    // What the game must show, kept by the storm.
    std::optional<std::vector<Entry>> m_table;
    // Ticks of game 2's Timer2 since that window was last loaded.
    int m_game2Ticks = 0;
    // The games' window names, from the main window's own list.
    std::array<QString, Klovo::gameCount> m_gameNames;

    // This action.
    Before m_before;
    QStringList m_loadedNow;
    QStringList m_unloadedNow;
    bool m_newGame = false;
    bool m_closedGame = false;
    // How often allUnloaded came in this run of the program. startProgram() clears it, not
    // beforeAction().
    int m_ended = 0;
    bool m_promptIsOpen = false;
    QString m_promptAnswer;
    QString m_promptTotal;
};

} // namespace

PlayerActions randomActions(std::uint64_t seed, int count)
{
    // The standard fixes the output of this engine, and plain remainders are used instead of a
    // distribution, whose results differ between libraries. A seed therefore gives the same list
    // everywhere.
    std::mt19937_64 rng(seed);
    int stormTotal = 0;
    int playTotal = 0;
    for (const KindName& entry : kinds) {
        stormTotal += entry.stormWeight;
        playTotal += entry.playWeight;
    }
    PlayerActions actions;
    // A negative count gives an empty list; without the max() it would turn into a huge size.
    actions.reserve(std::size_t(std::max(count, 0)));
    bool playing = false;
    for (int i = 0; i < count; ++i) {
        // Spells of 100 actions, each a storm or plain play.
        if (i % 100 == 0)
            playing = rng() % 2 == 0;
        int roll = int(rng() % std::uint64_t(playing ? playTotal : stormTotal));
        PlayerAction action;
        // Walks the weights until the roll falls into one. In a play spell a roll of 46 passes
        // click (0) and hit (45), leaving 1, which lies within the 2 of dclick. The roll is below
        // the total, so some entry always matches.
        for (const KindName& entry : kinds) {
            const int weight = playing ? entry.playWeight : entry.stormWeight;
            if (roll < weight) {
                action.kind = entry.kind;
                break;
            }
            roll -= weight;
        }
        action.seed = static_cast<std::uint32_t>(rng());
        actions.push_back(action);
    }
    return actions;
}

// One word for an action, the seed in eight hex digits: a click with seed 255 becomes
// click:000000ff. actionsFromText() reads this form back.
QString actionsText(const PlayerActions& actions)
{
    QStringList words;
    for (const PlayerAction& action : actions)
        words << QStringLiteral("%1:%2")
                     .arg(QLatin1String(kindName(action.kind)))
                     .arg(action.seed, 8, 16, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

PlayerActions actionsFromText(const QString& text)
{
    PlayerActions actions;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = word.section(QLatin1Char(':'), 0, 0);
        PlayerAction action;
        bool known = false;
        for (const KindName& entry : kinds) {
            if (name == QLatin1String(entry.name)) {
                action.kind = entry.kind;
                known = true;
            }
        }
        bool ok = false;
        action.seed = word.section(QLatin1Char(':'), 1, 1).toUInt(&ok, 16);
        // A word with an unknown kind or an unreadable seed is dropped without notice, and the
        // list gets shorter.
        if (known && ok)
            actions.push_back(action);
    }
    return actions;
}

QString StormReport::summary() const
{
    // Each arg() fills the lowest number still open, so the calls below must stay in the order of
    // the placeholders.
    return QStringLiteral("%1 actions, %2 invariant checks, %3 timer ticks, %4 program runs; "
                          "%5 games started: %6 finished, %7 timed out, %8 forfeited, "
                          "%9 abandoned; %10 matches over, %11 prompts, %12 table entries")
        .arg(actionsRun)
        .arg(checks)
        .arg(timerTicks)
        .arg(programRuns)
        .arg(gamesStarted)
        .arg(gamesFinished)
        .arg(gamesTimedOut)
        .arg(gamesForfeited)
        .arg(gamesAbandoned)
        .arg(matchesOver)
        .arg(prompts)
        .arg(tableEntries);
}

StormReport playStorm(const PlayerActions& actions)
{
    StormReport report;
    // The program is already started and on screen when the constructor returns. The storm writes
    // straight into report.
    Storm storm(report);
    for (const PlayerAction& action : actions) {
        storm.play(action);
        ++report.actionsRun;
        if (storm.failed()) {
            // An index from 0: a failure in the third action gives actionsRun 3 and failedAt 2.
            report.failedAt = report.actionsRun - 1;
            break;
        }
    }
    return report;
}

// Takes for granted that the given list fails and does not test it. The result is that list or a
// shorter one that stillFails accepted. replays limits the calls of stillFails over both passes;
// when it is used up, the best list so far is returned.
PlayerActions shrinkActions(PlayerActions failing,
                            const std::function<bool(const PlayerActions&)>& stillFails,
                            int replays)
{
    auto without = [](const PlayerActions& actions, std::size_t start, std::size_t end) {
        PlayerActions rest(actions.begin(), actions.begin() + long(start));
        // The last part may reach past the end, and the min() cuts it off there.
        rest.insert(rest.end(), actions.begin() + long(std::min(end, actions.size())),
                    actions.end());
        return rest;
    };
    // Leave out ever smaller parts, keeping the rest whenever it still fails ...
    std::size_t parts = 2;
    while (failing.size() >= 2 && replays > 0) {
        // Rounded up, so that no action is left over: 10 actions in 4 parts give chunks of 3, 3, 3
        // and 1.
        const std::size_t chunk = (failing.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t start = 0; start < failing.size() && replays > 0; start += chunk) {
            PlayerActions rest = without(failing, start, start + chunk);
            --replays;
            if (stillFails(rest)) {
                failing = std::move(rest);
                // One part is gone, so one part fewer keeps the chunk size about the same: 8
                // actions in 4 parts become 6 in 3, still 2 each.
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (reduced)
            continue;
        // The chunks were single actions already, so there is nothing finer to try.
        if (parts >= failing.size())
            break;
        parts = std::min(failing.size(), parts * 2);
    }
    // ... then every single action once more, as earlier removals may have freed it.
    for (std::size_t i = failing.size(); i-- > 0 && failing.size() >= 2 && replays > 0;) {
        PlayerActions rest = without(failing, i, i + 1);
        --replays;
        if (stillFails(rest))
            failing = std::move(rest);
    }
    return failing;
}

PlayerActions shrinkStorm(const PlayerActions& failing, const QString& failureKind, int replays)
{
    return shrinkActions(
        failing,
        [&failureKind](const PlayerActions& candidate) {
            const StormReport report = playStorm(candidate);
            // A shorter list that breaks a different rule is turned down, so the result still
            // shows the failure that was asked about. Each candidate plays in a storm of its own,
            // from a newly started program.
            return !report.failure.isEmpty() && report.failureKind() == failureKind;
        },
        replays);
}
