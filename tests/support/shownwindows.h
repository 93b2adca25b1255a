// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "hub/klovo.h"
#include "tests/support/klovotest.h"
#include "ui/formtimer.h"

#include <deque>
#include <QPointer>
#include <QPushButton>

// The main window on screen. A test checks shown first: a fixture cannot stop
// the test itself.
class ShownMainWindow : public KlovoFixture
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
template <class Game> class ShownGame : public KlovoFixture
{
public:
    explicit ShownGame(std::deque<float> startDraws = {}) : klovo(window<Klovo>())
    {
        random.draws = std::move(startDraws);
        klovo.Show();
        for (const Klovo::Game& entry : klovo.games()) {
            if (entry.window == forms.nameOf<Game>())
                QTest::mouseClick(entry.button, Qt::LeftButton);
        }
        game = &window<Game>();
        // Stopped before the wait: a compositor may take longer than a tick to show it.
        game->Timer1()->setInterval(0);
        game->Timer2()->setInterval(0);
        shown = QTest::qWaitForWindowExposed(game);
    }

    Klovo& klovo;
    QPointer<Game> game;
    bool shown = false;
};

// A real click at a point of a window's client area, delivered to its window as
// the platform delivers one.
inline void clickAt(QWidget* area, QPoint point)
{
    QWidget* window = area->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, area->mapTo(window, point));
}
