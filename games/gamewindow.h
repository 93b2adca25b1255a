// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "ui/form.h"

class FormTimer;
class Klovo;
class QLabel;

// The frame the three games share: caption, menu bar, "Available Points" with the
// points beside it, the big Clock and the Timer1 countdown, and the two ways a
// game ends. Each game adds its own controls and handlers.
class GameWindow : public Form
{
    Q_OBJECT

public:
    enum class Points
    {
        FollowClock,
        OwnedByGame
    };

    // game is 1, 2 or 3: it picks the caption and the main window's score label.
    GameWindow(Forms& forms, int game, int pointsWidthTwips, Points points);

    QLabel* Clock() const { return m_clock; }
    QLabel* points() const { return m_points; }
    FormTimer* Timer1() const { return m_timer1; }

protected:
    Klovo& klovo() const;

    // The wall and ball games' click rule: one hit fewer needed, and the click
    // that leaves exactly 0 takes the finish path.
    void takeHit(QLabel* hits);
    // The 20th hit: the points become the game's score.
    void finishPath();
    // The clock reached exactly 0. Only the circles game scores here.
    virtual void timeOutPath();
    // Closing a game window forfeits the game: no score, and the match goes on.
    void closeBox() override;

    int game() const { return m_game; }

private:
    void countdownTick();

    int m_game;
    Points m_pointsRule;
    QLabel* m_points = nullptr;
    QLabel* m_clock = nullptr;
    FormTimer* m_timer1 = nullptr;
};
