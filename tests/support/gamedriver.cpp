// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/gamedriver.h"

#include "games/catalogue.h"
#include "games/countdown.h"
#include "games/gamewindow.h"
#include "hub/klovo.h"
#include "tests/support/gamedrivers.h"
#include "tests/support/maindriver.h"
#include "tests/support/session.h"
#include "ui/formtimer.h"

#include <QLabel>
#include <QTest>

// Drives one game window of the match through the steps that the games share. The game's number
// gives the window's name, and each step looks the window up by that name in the session's forms,
// so no pointer is kept that could outlive it. After open() the clock and the fast timer are fired
// by hand.
GameDriver::GameDriver(Session& session, int game) : m_session(session), m_game(game) {}

QString GameDriver::name() const
{
    // Games count from 1 and the entries from 0: game 3 reads entry 2.
    return QString::fromLatin1(matchGames.at(static_cast<std::size_t>(m_game - 1)).window);
}

bool GameDriver::isOpen() const
{
    return m_session.forms.isLoaded(name());
}

GameWindow& GameDriver::window() const
{
    return static_cast<GameWindow&>(m_session.forms.get(name()));
}

GameDriver& GameDriver::open(std::deque<float> startDraws)
{
    // An empty list leaves the draws already scripted in place.
    if (!startDraws.empty())
        m_session.random.draws = std::move(startDraws);
    MainDriver(m_session).choose(m_game);
    return *this;
}

FormTimer* GameDriver::timer(const char* name) const
{
    return window().findChild<FormTimer*>(QString::fromLatin1(name));
}

void GameDriver::seconds(int count)
{
    // A fired second may close the window, so isOpen() is asked before each one.
    for (int second = 0; second < count && isOpen(); ++second)
        window().Timer1()->fire();
}

void GameDriver::tick(int count)
{
    for (int tick = 0; tick < count && isOpen(); ++tick)
        timer("Timer2")->fire();
}

void GameDriver::timeOut(const QString& score)
{
    // The score is written before the clock runs, while the label can still count.
    GameWindow& game = window();
    if (game.scoring() == Scoring::CountOwnPoints)
        game.points()->setText(score);
    else
        MainDriver(m_session).klovo().GameScore(m_game)->setText(score);
    seconds(gameSeconds);
    Session::settle();
}

void clickAt(QWidget* area, QPoint point)
{
    // The click goes to the native window, so the point is mapped first: (5, 5) in an area at (10,
    // 20) becomes (15, 25).
    QWidget* window = area->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, area->mapTo(window, point));
}

namespace {

// A fourth game adds its driver here, in the match's order.
std::unique_ptr<GameDriver> makeDriver(Session& session, int game)
{
    switch (game) {
    case 1:
        return std::make_unique<Game1Driver>(session, game);
    case 2:
        return std::make_unique<Game2Driver>(session, game);
    case 3:
        return std::make_unique<Game3Driver>(session, game);
    default:
        return nullptr;
    }
}

} // namespace

std::unique_ptr<GameDriver> gameDriver(Session& session, int game)
{
    auto driver = makeDriver(session, game);
    // qFatal() ends the program, so this never returns null, while gameDriverOf() does for other
    // windows.
    if (!driver)
        qFatal("no test driver for game %d of the match", game);
    return driver;
}

std::unique_ptr<GameDriver> gameDriverOf(Session& session, const Form& window)
{
    for (int game = 1; game <= matchGameCount; ++game) {
        if (window.objectName() ==
            QLatin1String(matchGames[static_cast<std::size_t>(game - 1)].window))
            return gameDriver(session, game);
    }
    return nullptr;
}
