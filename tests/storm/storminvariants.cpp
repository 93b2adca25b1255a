// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/ballmotion.h"
#include "games/catalogue.h"
#include "games/countdown.h"
#include "games/game2.h"
#include "games/gamewindow.h"
#include "games/hitcounter.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "tests/storm/stormchecks.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"
#include "ui/picture.h"

#include <algorithm>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace storm {

// Photographs the match before an action and holds the windows to that picture afterwards.
// beforeAction empties the notes on loads and unloads and fills m_before; once the action has run,
// afterAction sorts any ended game into the report, then either starts a fresh program or runs the
// four checks. All of them report through check(), which keeps just the first failure.
// beforeAction has to run ahead of the action, since the old scores and the running game may be
// gone after it.
void StormChecks::beforeAction()
{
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
    // A copy, so the place to beat at the end of a match is the one that stood before the action.
    m_before.table = m_table;
    if (Form* running = game()) {
        m_before.game = running->objectName();
        m_before.gameRacesTheClock =
            static_cast<GameWindow*>(running)->scoring() == Scoring::RaceTheClock;
    }
}

// Endings are counted first, because programEnded starts a new program whose windows say nothing
// about the old game. Without the main window the other checks have nothing to read, so they are
// skipped.
void StormChecks::afterAction(bool closeBoxAction)
{
    // Once the scripted draws run out the run itself is broken, so no verdict on the game is taken
    // from it.
    check(!m_app->random.ranOut, "harness", QStringLiteral("ran out of scripted draws"));
    if (failed())
        return;
    countEndings(closeBoxAction);
    if (m_ended || !klovoLoaded()) {
        programEnded();
        return;
    }
    checkWindows();
    // checkMatch brings m_table up to date after a prompt, so it must come before checkTable
    // compares the window with it.
    checkMatch();
    checkTable();
    checkGame();
}

// Sorts a game's end by ruling out causes in order: New or the program's end, then the close box,
// then the score. In a race against the clock a score other than 0 means the last hit came in
// time; everything left over counts as timed out.
void StormChecks::countEndings(bool closeBoxAction)
{
    m_report.gamesStarted +=
        int(std::count_if(m_loadedNow.begin(), m_loadedNow.end(), [](const QString& name) {
            return name.startsWith(QLatin1String("game"));
        }));
    if (m_before.game.isEmpty() || !m_unloadedNow.contains(m_before.game))
        return;
    // Reads one digit, so a name ending in 3 gives game 3; a two-digit number would not work.
    const int k = m_before.game.back().digitValue();
    // klovoLoaded() is tested here so that the score further down is read only while the main
    // window exists.
    if (m_newGame || m_ended || !klovoLoaded())
        ++m_report.gamesAbandoned;
    else if (closeBoxAction && m_closedGame)
        ++m_report.gamesForfeited;
    else if (m_before.gameRacesTheClock && klovo().GameScore(k)->text() != QLatin1String("0"))
        ++m_report.gamesFinished;
    else
        ++m_report.gamesTimedOut;
}

void StormChecks::programEnded()
{
    check(m_ended == 1, "program end", QStringLiteral("allUnloaded %1 times").arg(m_ended));
    check(forms().loadedNames().isEmpty(), "window left loaded",
          forms().loadedNames().join(QLatin1Char(' ')));
    // Deferred deletes happen in here, and only then can the guarded pointers below turn null.
    settle();
    for (const QPointer<Form>& window : m_windows)
        check(window.isNull(), "window left behind", window ? window->objectName() : "");
    // After a failure no new program starts, so the state that failed is kept.
    if (failed())
        return;
    ++m_report.programRuns;
    startProgram();
}

void StormChecks::checkWindows()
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
    // Looks past the forms' own list, to catch a window still on screen after it was unloaded.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Form*>(widget); window && window->isVisible())
            check(window->isLoaded(), "ghost window", window->objectName());
    }
    Klovo& main = klovo();
    const bool playing = game() != nullptr;
    // The two must differ: the main window shows exactly when no game is loaded.
    check(main.isVisible() != playing, "main window",
          playing ? QStringLiteral("on screen during a game")
                  : QStringLiteral("hidden with no game running"));
}

// Compares each game's button and score with m_before, so that every change needs a cause seen in
// this action, then checks the total, the game over label and the prompt.
void StormChecks::checkMatch()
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
        const bool ownPoints = matchGames[std::size_t(k - 1)].scoring == Scoring::CountOwnPoints;
        const int step = ownPoints ? Game2::pointsPerCircle : pointsPerSecond;
        // The ceiling grows with the ticks: after 3 ticks a game counting its own points may hold
        // 3 circles' worth, and with none just 0.
        const int highest = ownPoints ? Game2::pointsPerCircle * m_ownPointsTicks : pointsAtStart;
        check(score % step == 0 && score >= 0 && score <= highest, "score out of range",
              QStringLiteral("Game%1Score %2").arg(k).arg(text));
        // isHidden() asks about the label itself; isVisible() would also be false merely because
        // the main window is hidden.
        check(main.GameScore(k)->isHidden(), "score shown", QString::number(k));
        const bool ended = m_unloadedNow.contains(name);
        if (text != m_before.scores[k - 1])
            check(ended || (m_newGame && text == QLatin1String("0")), "score changed",
                  QStringLiteral("Game%1Score %2 -> %3 with no game ending")
                      .arg(k)
                      .arg(m_before.scores[k - 1], text));
        const bool loadedNow = m_loadedNow.contains(name);
        if (loadedNow)
            check(m_before.enabled[k - 1], "game played twice", name);
        if (m_before.enabled[k - 1] && !enabled[k - 1])
            check(loadedNow, "button disabled", name + " was never loaded");
        if (!m_before.enabled[k - 1] && enabled[k - 1])
            check(m_newGame, "button enabled", name + " without New");
    }
    check(main.TotalScore()->text() == textFromNumber(double(sum)), "total",
          main.TotalScore()->text() + " is not the sum " + QString::number(sum));

    const bool allDisabled =
        std::none_of(enabled.begin(), enabled.end(), [](bool on) { return on; });
    const bool allEnabled = std::all_of(enabled.begin(), enabled.end(), [](bool on) { return on; });
    const bool gameover = main.Gameover()->isVisible();
    // During the last game all buttons are already disabled, so the label must also wait for that
    // game to close.
    check(gameover == (allDisabled && game() == nullptr), "game over",
          gameover ? QStringLiteral("shown mid-match") : QStringLiteral("not shown"));
    if (m_newGame) {
        check(!allDisabled && allEnabled && main.TotalScore()->text() == QLatin1String("0") &&
                  !gameover && game() == nullptr,
              "New", QStringLiteral("not a fresh match"));
    }

    // At the end of a match the prompt comes exactly when the total beats the last place.
    const int prompts = int(m_app->prompt.calls.size()) - m_before.prompts;
    bool expected = false;
    // Only the action that brings up the label ends the match; later ones with it still showing
    // expect no prompt.
    if (gameover && !m_before.gameover) {
        ++m_report.matchesOver;
        const QString last =
            m_before.table ? m_before.table->back().score : designTable().scores[lastPlace];
        // Strictly greater: with 500 in last place, a total of 500 brings no prompt and 501 does.
        expected = int16FromText(main.TotalScore()->text()) > int16FromText(last);
    }
    check(prompts == (expected ? 1 : 0), "prompt",
          QStringLiteral("%1 prompts, %2 expected, total %3")
              .arg(prompts)
              .arg(expected)
              .arg(main.TotalScore()->text()));
    if (prompts == 1 && m_table) {
        // What HIGH does: the new entry takes the last place and rises past
        // every lower score; equal scores keep the order they came in.
        std::vector<Entry>& rows = *m_table;
        rows.back() = {m_promptAnswer, m_promptTotal};
        // Compares numbers, as text would put "90" above "100". With 900, 700 and a new 700, the
        // new one ends up third.
        std::stable_sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
            return int16FromText(a.score) > int16FromText(b.score);
        });
        ++m_report.tableEntries;
        check(table().isVisible(), "table", QStringLiteral("not shown after an entry"));
    }
}

void StormChecks::checkTable()
{
    check(!m_unloadedNow.contains(QStringLiteral("HighScoreTable")), "table lost",
          QStringLiteral("unloaded while the program runs"));
    // With no expected rows, or before the table window is loaded, there is nothing to compare.
    if (!m_table || !forms().isLoaded(QStringLiteral("HighScoreTable")))
        return;
    HighScoreTable& rows = table();
    for (int row = 0; row < highScorePlaces; ++row) {
        const Entry& expected = m_table->at(row);
        check(rows.TopName(row)->text() == expected.name &&
                  rows.TopScore(row)->text() == expected.score,
              "table row",
              QStringLiteral("row %1 is \"%2\" %3, expected \"%4\" %5")
                  .arg(row)
                  .arg(rows.TopName(row)->text().left(40), rows.TopScore(row)->text(),
                       expected.name.left(40), expected.score));
        // Tests the shown rows against each other, whatever m_table holds; equal neighbours are
        // allowed.
        if (row > 0)
            check(int16FromText(rows.TopScore(row)->text()) <=
                      int16FromText(rows.TopScore(row - 1)->text()),
                  "table order", QString::number(row));
    }
}

void StormChecks::checkGame()
{
    Form* window = game();
    if (!window)
        return;
    const int k = gameNumber(window);
    check(!klovo().Selgame(k)->isEnabled(), "button", window->objectName() + " runs enabled");
    const double clock = numberFromText(labelOf(window, "Clock")->text());
    const double points = numberFromText(labelOf(window, "points")->text());
    // A clock at 0 fails, since a game must not still be open by then.
    check(clock >= 1 && clock <= gameSeconds, "clock", labelOf(window, "Clock")->text());
    QLabel* hitsLabel = labelOf(window, "hits");
    // A game without a hits label counts as 0 hits, which in the branch below allows no points.
    const double hits = hitsLabel ? numberFromText(hitsLabel->text()) : 0;
    if (matchGames[std::size_t(k - 1)].scoring == Scoring::CountOwnPoints) {
        const int circle = Game2::pointsPerCircle;
        // Points come in whole circles and never exceed the hits: 2 hits allow 0, 1 or 2 circles'
        // worth.
        check(std::fmod(points, circle) == 0 && points >= 0 && points <= circle * hits, "points",
              QStringLiteral("%1 with %2 hits").arg(points).arg(hits));
        return;
    }
    // Here the points just mirror the clock, so both labels must have changed together by the end
    // of the action.
    check(points == clock * pointsPerSecond, "points",
          QStringLiteral("%1 at %2 s").arg(points).arg(clock));
    if (hitsLabel)
        check(hits >= 1 && hits <= hitsToFinish, "hits", hitsLabel->text());
    if (auto* ball = window->findChild<QWidget*>(QStringLiteral("ball"))) {
        // The ball's own bounds, at 15 twips a pixel; 20 twips of slack above
        // and below.
        const QPoint place = ball->pos();
        // Rounds outward, so a bound at 6.7 pixels becomes 6 on the left and 7 on the right, and a
        // ball on its bound passes.
        const int left = int(std::floor(BallMotion::leftBound / 15));
        const int right = int(std::ceil(BallMotion::rightBound / 15));
        const int top = int(std::floor((BallMotion::topBound - 20) / 15));
        const int bottom = int(std::ceil((BallMotion::bottomBound + 20) / 15));
        check(place.x() >= left && place.x() <= right && place.y() >= top && place.y() <= bottom,
              "ball", QStringLiteral("at %1, %2 px").arg(place.x()).arg(place.y()));
    }
}

} // namespace storm
