// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "hub/klovo.h"
#include "tests/support/gamedriver.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/session.h"
#include "ui/formtimer.h"

#include <deque>
#include <QPointer>
#include <QPushButton>

// The main window on screen. A test checks shown first: a fixture cannot stop
// the test itself.
class ShownMainWindow : public Session
{
public:
    ShownMainWindow() : klovo(window<Klovo>())
    {
        klovo.Show();
        shown = QTest::qWaitForWindowExposed(&klovo);
    }

    Klovo& klovo;
    bool shown = false;
};

// A game opened from the main window by a click on its button, the random draws
// its start takes scripted. Its real timers are stopped so that only the ticks a
// test fires change anything; shown as above.
template <class Game> class ShownGame : public Session
{
public:
    explicit ShownGame(std::deque<float> startDraws = {}) : klovo(window<Klovo>())
    {
        klovo.Show();
        for (int k = 1; k <= Klovo::gameCount; ++k) {
            if (klovo.games().at(static_cast<std::size_t>(k - 1)).window == forms.nameOf<Game>())
                driver = gameDriver(*this, k);
        }
        driver->open(std::move(startDraws));
        game = &window<Game>();
        // Stopped before the wait: a compositor may take longer than a tick to show it.
        game->Timer1()->setInterval(0);
        game->Timer2()->setInterval(0);
        shown = QTest::qWaitForWindowExposed(game);
    }

    Klovo& klovo;
    std::unique_ptr<GameDriver> driver;
    QPointer<Game> game;
    bool shown = false;
};
