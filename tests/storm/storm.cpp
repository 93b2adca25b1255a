// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/storm/storm.h"

#include "games/ballmotion.h"
#include "games/gamewindow.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/storm/stormchecks.h"
#include "tests/support/gamedriver.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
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

using storm::StormChecks;

namespace {

using Rng = std::mt19937;

// Gives 0 to n - 1, both ends included, so pick(rng, 3) yields 0, 1 or 2. n must be at least 1:
// with 0 the range would run from 0 to -1, which the distribution does not allow. Callers that
// choose from a list therefore return on an empty one first.
int pick(Rng& rng, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

// The draw lies in [0, 1), so p = 0 never succeeds and p = 1 always does. It takes from the
// generator whatever the outcome, so adding or removing a call shifts the later choices of the
// same action.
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
    // The generator yields 32 bits; the shift drops the low 8 and leaves the 24 that the
    // conversion takes.
    return drawFrom24Bits(rng() >> 8);
}

// Both edges of the rectangle can be hit: left 5 and width 10 give x from 5 to 14. An empty
// rectangle counts as one pixel wide or high, so pick() still gets a valid range and the point is
// the top left corner.
QPoint pointIn(Rng& rng, const QRect& rect)
{
    return {rect.left() + pick(rng, std::max(rect.width(), 1)),
            rect.top() + pick(rng, std::max(rect.height(), 1))};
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
    // Six names in ten come from the list above. The rest are built letter by letter, with 0 to 23
    // characters, so an empty name can come from here too.
    if (chance(rng, 0.6))
        return awkward.at(pick(rng, awkward.size()));
    static const QString letters = QStringLiteral("abcXYZ &<>%\\\"'0123456789\u00e9\u4e2d");
    QString name;
    // One built name in a hundred is 32767 characters long, to load the labels and the table with
    // far more text than they can show.
    const int length = chance(rng, 0.01) ? 32767 : pick(rng, 24);
    for (int i = 0; i < length; ++i)
        name += letters.at(pick(rng, letters.size()));
    return name;
}

// A running timer's ticks on the storm's own clock: due on a fixed grid, each a
// few milliseconds early or late, so that ticks due together come in any order.
struct TimerTicks
{
    // Becomes null when the timer is destroyed with its window; syncTimers() then drops the entry.
    QPointer<FormTimer> timer;
    // The storm time at which the timer was first seen running. Each due time is counted from here
    // and not from the previous tick, so the jitter does not add up: start 1000 and period 100
    // give ticks near 1100, 1200 and 1300, each at most 3 ms off.
    double start = 0;
    // The number of the tick that is due next, starting at 1.
    long long count = 0;
    double due = 0;
};

// The mouse events of a real pointer, sent to the window as the platform sends
// them (the window hands them to the front-most control under the point, past any
// popup), without running the event loop: the storm's clock alone drives the
// timers. A second press soon after the first and close to it also brings the
// double-click that the platform would make of it.
ulong mouseTime = 0;

// The press that a following one may pair with. The default value has no button, so it pairs with
// no real press.
struct LastPress
{
    QPointF global;
    Qt::MouseButton button = Qt::NoButton;
    ulong time = 0;
};
// Shared by all storms in the process, like mouseTime, and not cleared when the program starts
// anew; startProgram() moves mouseTime far ahead instead.
LastPress lastPress;

// Must be asked before lastPress is overwritten with the new press. Button, time and distance all
// have to match, with the distance taken per axis in global coordinates, so that a window moved
// between the presses counts as on a screen.
bool makesDoubleClick(QPointF global, Qt::MouseButton button)
{
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF delta = global - lastPress.global;
    const int distance = hints->mouseDoubleClickDistance();
    return button == lastPress.button &&
           mouseTime - lastPress.time < ulong(hints->mouseDoubleClickInterval()) &&
           std::abs(delta.x()) <= distance && std::abs(delta.y()) <= distance;
}

void mouseEvent(QWidget* window, QPoint at, Qt::MouseButtons buttons, Qt::MouseButton button,
                QEvent::Type type)
{
    // Delivering an event may destroy the window, so its handle is watched and tested again before
    // the second event. A window without a handle has never been shown natively and gets nothing.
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
    // The first event is sent in any case, the double-click only after a press that completes a
    // pair. Presses at 0, 50 and 100 ms on one spot give press, press with double-click, press:
    // the second one cleared lastPress, so the third finds no partner.
    for (QEvent::Type sent : {type, QEvent::MouseButtonDblClick}) {
        if (!handle || (sent == QEvent::MouseButtonDblClick && !doubleClick))
            break;
        // "buttons" is the state after the event: a press includes the pressed button, a release
        // no longer does, and a plain move has none.
        QMouseEvent event(sent, QPointF(at), global, button, buttons, Qt::NoModifier);
        event.setTimestamp(mouseTime);
        QCoreApplication::sendEvent(handle, &event);
    }
}

class Storm : public StormChecks
{
public:
    // The call from the constructor reaches this class's startProgram(), and the members below
    // already hold their initial values by then.
    explicit Storm(StormReport& report) : StormChecks(report) { startProgram(); }

    // Each action brings its own seed, so its draws do not depend on the actions before it. That
    // lets a shrunk list replay the remaining actions with the same random numbers. The draws and
    // the prompt's answer are set up before the action runs, since a click or tick may need them
    // at once.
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

private:
    // Begins a fresh session and forgets what was noted about the previous one. The signals are
    // connected before the main window is shown, so that windows loaded from then on are recorded.
    // m_now is not reset: the clock runs on, and timers found later start their grid from its
    // current value.
    void startProgram() override
    {
        closePopups();
        m_app = std::make_unique<Session>();
        m_windows.clear();
        m_ticks.clear();
        m_table.reset();
        m_ended = 0;
        // Jumps 100 seconds ahead, so that the first press in the new session does not pair with
        // the last one of the old session.
        mouseTime += 100000;
        QObject::connect(&forms(), &Forms::loaded, &forms(),
                         [this](const QString& name) { windowLoaded(name); });
        QObject::connect(&forms(), &Forms::unloaded, &forms(),
                         [this](const QString& name) { m_unloadedNow << name; });
        QObject::connect(&forms(), &Forms::allUnloaded, &forms(), [this] { ++m_ended; });
        klovo().Show();
        for (std::size_t k = 0; k < m_gameNames.size(); ++k)
            m_gameNames[k] = klovo().games()[k].window;
    }

    // Keeps the storm's own record in step with the windows. For the high score table it fills
    // m_table, the expected contents, with the designed rows. Within one session this may happen
    // once only: a second load would bring the defaults back and lose the entries made so far,
    // which is reported as a failure.
    void windowLoaded(const QString& name)
    {
        m_loadedNow << name;
        Form& window = forms().get(name);
        m_windows << &window;
        // The window is the context object, so the connection ends with the window and a reloaded
        // one is connected anew.
        if (auto* newGame = window.findChild<QAction*>(QStringLiteral("mnuFileNew")))
            QObject::connect(newGame, &QAction::triggered, &window, [this] { m_newGame = true; });
        if (name == QLatin1String("HighScoreTable")) {
            check(!m_table, "table lost", QStringLiteral("the table loaded again, with defaults"));
            const HighScoreTexts design = designTable();
            m_table.emplace();
            for (int row = 0; row < highScorePlaces; ++row)
                m_table->push_back({design.names[row], design.scores[row]});
        }
        // The count of ticks belongs to one round of the game, so it starts again with each load
        // of such a window.
        if (auto* game = qobject_cast<GameWindow*>(&window);
            game && game->scoring() == Scoring::CountOwnPoints)
            m_ownPointsTicks = 0;
    }

    static void closePopups()
    {
        // Closing a submenu can leave its parent menu as the active popup, so this repeats until
        // none is left.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The game's chance and the answer to a prompt, decided by the action.
    void prepare(Rng& rng)
    {
        // Old draws are discarded, so what one action left unused cannot influence the next. The
        // 256 values are a supply for the whole action, including the timer ticks it lets pass.
        ScriptedRandom& random = m_app->random;
        random.draws.clear();
        for (int i = 0; i < 256; ++i)
            random.draws.push_back(unitDraw(rng));
        random.ranOut = false;
        m_app->prompt.answers.clear();
        // Cancel gives "", as an empty field does.
        const bool cancel = chance(rng, 0.25);
        m_promptAnswer = cancel ? QString() : randomName(rng);
        if (!cancel)
            m_app->prompt.answers << m_promptAnswer;
        // The prompt gets a seed of its own rather than the action's generator. However much time
        // and however many draws the prompt uses, the action's own later choices stay the same.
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
        check(m_table &&
                  int16FromText(main.TotalScore()->text()) > int16FromText(m_table->back().score),
              "prompt without a high score", main.TotalScore()->text());
        m_promptTotal = main.TotalScore()->text();
        Rng rng(seed);
        // In three cases of ten the player answers at once; otherwise up to 5 seconds pass with
        // the timers running. Even with 0 ms, ticks that are already due are still delivered.
        advance(chance(rng, 0.3) ? 0.0 : uniform(rng, 0, 5000), rng);
        m_promptIsOpen = false;
    }

    // Four waits in ten are below 300 ms, four lie between 300 and 1500 ms, and two between 1500
    // and 4000 ms: short gaps between inputs as well as time for a game to run on.
    static double waitMs(Rng& rng)
    {
        const int band = pick(rng, 10);
        if (band < 4)
            return uniform(rng, 0, 300);
        if (band < 8)
            return uniform(rng, 300, 1500);
        return uniform(rng, 1500, 4000);
    }

    // Brings m_ticks in line with the timers that are running now. Stopped and destroyed timers
    // leave the list; newly found ones enter with the current time as start and their first tick
    // one period later. Timers already listed keep their grid, otherwise each call would put off
    // their ticks.
    void syncTimers(Rng& rng)
    {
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
            syncTimers(rng);
            auto next = std::min_element(
                m_ticks.begin(), m_ticks.end(),
                [](const TimerTicks& a, const TimerTicks& b) { return a.due < b.due; });
            if (next == m_ticks.end() || next->due > end)
                break;
            FormTimer* timer = next->timer;
            // Jitter can place a tick slightly before one already delivered, or before the current
            // time; the clock stays put then instead of running backwards.
            m_now = std::max(m_now, next->due);
            ++next->count;
            // The next due time is set before the tick is delivered. If it were set afterwards, a
            // prompt opened by this tick would find the same tick still due and deliver it again.
            // After fire() "next" may no longer be valid, as the nested call changes m_ticks.
            next->due = next->start + double(next->count) * timer->periodMs() + jitter(rng);
            ++m_report.timerTicks;
            if (auto* game = qobject_cast<GameWindow*>(timer->parent());
                game && game->scoring() == Scoring::CountOwnPoints &&
                timer->objectName() == QLatin1String("Timer2"))
                ++m_ownPointsTicks;
            timer->fire(); // may end the game, open the prompt and unload windows
        }
        // A prompt may have carried the clock past this call's end: with end at 1300 and a prompt
        // that took it from 1200 to 6200, it stays at 6200.
        m_now = std::max(m_now, end);
    }

    // The targets a player aims at in a game window, from the game's driver.
    GameDriver::Aim gameTargets(const Form* window)
    {
        const std::unique_ptr<GameDriver> driver = gameDriverOf(*m_app, *window);
        return driver ? driver->aim() : GameDriver::Aim{};
    }

    // One roll from 0 to 99 decides what is aimed at. With targets in the window, rolls below 75
    // go to them, and up to 84 if anyCircle is set. Otherwise rolls below 80 go to a visible
    // button if there is one, up to 94 anywhere in the client area, and from 95 anywhere in the
    // window. So 78 with targets but without anyCircle means a button.
    void click(Rng& rng, bool doubleClick)
    {
        const QList<Form*> windows = visibleForms();
        if (windows.isEmpty())
            return;
        Form* window = windows.at(pick(rng, windows.size()));
        QWidget* target = window->client();
        const int aim = pick(rng, 100);
        const auto [targets, anyCircle] = gameTargets(window);
        QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        // The main window's Exit ends the program: aimed at now and then only.
        const bool exitToo = chance(rng, 0.1);
        buttons.removeIf([exitToo](QPushButton* button) {
            return !button->isVisible() || (!exitToo && button->objectName() == "Exit");
        });
        QPoint at;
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
        // The press alone can unload the window, for instance by ending a game, so the pointer is
        // tested before each further event.
        const QPointer<Form> pressed = window;
        mouseEvent(window, at, button, button, QEvent::MouseButtonPress);
        // A press dragged off before the release is no click.
        const QPoint release = chance(rng, 0.05) ? pointIn(rng, window->rect()) : at;
        if (pressed)
            mouseEvent(pressed, release, Qt::NoButton, button, QEvent::MouseButtonRelease);
        if (!doubleClick || !pressed || !pressed->isVisible())
            return;
        // The second press follows 10 ms later at the point of the first, whatever the release
        // did, so the pair normally counts as a double-click. It does not if the first press
        // already completed a pair with the action before: lastPress is empty then.
        mouseTime += 10;
        mouseEvent(pressed, at, button, button, QEvent::MouseButtonPress);
        if (pressed)
            mouseEvent(pressed, at, Qt::NoButton, button, QEvent::MouseButtonRelease);
    }

    // Plays with purpose, where click() scatters: it hits a target in the open game, or starts one
    // of the games left in the match, or begins a new match. Without it few matches would get as
    // far as the final total and the prompt.
    void hit(Rng& rng)
    {
        Form* window = game();
        if (!window || !window->isVisible()) {
            if (!klovoLoaded() || !klovo().isVisible())
                return;
            const MainDriver main(*m_app);
            const QList<QWidget*> buttons = main.gamesLeft();
            if (buttons.isEmpty()) // the match is over: start the next
                MainDriver::menuItem(main.klovo(), "mnuFileNew")->trigger();
            else
                leftClick(&main.klovo(), buttons.at(pick(rng, buttons.size())), rng);
            return;
        }
        const QList<QWidget*> targets = gameTargets(window).targets;
        if (!targets.isEmpty())
            leftClick(window, targets.at(pick(rng, targets.size())), rng);
    }

    void leftClick(Form* window, QWidget* target, Rng& rng)
    {
        const QPoint at = target->mapTo(window, pointIn(rng, target->rect()));
        // A full second since the last press keeps these hits single clicks.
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
        // Hovers over one window for 1 to 6 steps of 16 ms. Each move may hide or unload the
        // window, so both are tested again before the next.
        for (int steps = 1 + pick(rng, 6); steps > 0 && over && over->isVisible(); --steps) {
            mouseTime += 16;
            mouseEvent(over, pointIn(rng, over->rect()), Qt::NoButton, Qt::NoButton,
                       QEvent::MouseMove);
        }
    }

    void menuCommand(Rng& rng)
    {
        QList<Form*> windows = visibleForms();
        // Windows without the File menu have none of the items below, so they are taken out before
        // the choice.
        windows.removeIf([](Form* window) { return !window->findChild<QAction*>("mnuFileNew"); });
        if (windows.isEmpty())
            return;
        static const char* const items[] = {"mnuFileNew", "mnuFileHigh", "mnuFileExit",
                                            "mnuHelpAbout"};
        Form* window = windows.at(pick(rng, windows.size()));
        // Exit ends the program; it is chosen less often so that matches get played.
        const int item = chance(rng, 0.15) ? 2 : std::array{0, 1, 3}[pick(rng, 3)];
        MainDriver::menuItem(*window, items[item])->trigger();
    }

    void key(Rng& rng)
    {
        struct Press
        {
            // Used only when letter is 0; otherwise the letter is typed.
            int key;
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
        // The indexes rely on the order above: 0 is F2 and 9 is Alt+X. Rolls 0 to 7 give F2 and 8
        // to 13 give Alt+X; the rest choose among entries 1 to 13, so Alt+X can come up there as
        // well, but F2 cannot.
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
            // The platform's answer is taken at once and alone: no timer ticks, no
            // input is read meanwhile. A platform that activates no window on request
            // (headless Weston) leaves the window's shortcuts out of the keys' reach.
            window->activateWindow();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::ExcludeSocketNotifiers |
                                            QEventLoop::X11ExcludeTimers);
            target = window->focusWidget() ? window->focusWidget() : window;
        }
        if (press.letter)
            QTest::keyClick(target, press.letter, press.modifiers);
        else
            QTest::keyClick(target, Qt::Key(press.key), press.modifiers);
        // Alt+F or Alt+H opened a menu: mostly the player goes on with its keys.
        QWidget* menu = QApplication::activePopupWidget();
        // In three cases of ten the menu stays open, so that the next action meets a window with a
        // popup over it.
        if (!menu || !chance(rng, 0.7))
            return;
        if (QWidget* focus = menu->focusWidget())
            menu = focus;
        static const char letters[] = {'n', 'h', 'x', 'a'};
        // 0 to 3 type one of the letters and 4 to 6 press a key: 5 becomes index 1, the Down key.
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
        // Noted before the closing, which may destroy the window and its name with it.
        m_closedGame = window->objectName().startsWith(QLatin1String("game"));
        MainDriver::closeBox(*window);
    }

    std::vector<TimerTicks> m_ticks;
    // Milliseconds on the storm's clock, which only moves forward. Mouse input advances mouseTime
    // instead, so clicking alone brings no timer tick closer.
    double m_now = 0;
    bool m_promptIsOpen = false;
};

} // namespace

// Stops at the first failure, since the state after it proves nothing more. failedAt counts from
// 0: if the third action fails, actionsRun is 3 and failedAt is 2.
StormReport playStorm(const PlayerActions& actions)
{
    StormReport report;
    Storm storm(report);
    for (const PlayerAction& action : actions) {
        storm.play(action);
        ++report.actionsRun;
        if (storm.failed()) {
            report.failedAt = report.actionsRun - 1;
            break;
        }
    }
    return report;
}

PlayerActions shrinkStorm(const PlayerActions& failing, const QString& failureKind, int replays)
{
    return shrinkActions(
        failing,
        [&failureKind](const PlayerActions& candidate) {
            // Each candidate is played from a fresh start. It counts as failing only if the
            // failure is of the same kind; otherwise the shrinking could slip to a different fault
            // and lose the one being looked for.
            const StormReport report = playStorm(candidate);
            return !report.failure.isEmpty() && report.failureKind() == failureKind;
        },
        replays);
}
