// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "games/match.h"
#include "ui/form.h"

class FormTimer;
class QLabel;

// How a game earns the score it hands back to the match.
enum class Scoring
{
    // The points follow the seconds left; the last hit hands them back (wall, ball).
    RaceTheClock,
    // The game counts its points itself; the time-out hands them back (circles).
    CountOwnPoints,
};

// A game's place in the match, given to its window by the catalogue
// (games/catalogue.h) as it is built.
struct GameSeat
{
    int game = 1; // from 1: the caption and the main window's score label
    Scoring scoring = Scoring::RaceTheClock;
};

// What a game's own design sets in the frame.
struct GameDesign
{
    int pointsWidthTwips = 0; // the width of this window's `points` label
};

// The frame the games share: caption, menu bar, "Available Points" with the
// points beside it, the big Clock and the Timer1 countdown, and the one way a game
// ends. Each game adds its own controls and handlers.
class GameWindow : public Form
{
    Q_OBJECT

public:
    GameWindow(Forms& forms, MatchAccess match, GameSeat seat, GameDesign design);

    QLabel* points() const { return m_points; }
    FormTimer* Timer1() const { return m_timer1; }
    // How this game earns its score.
    Scoring scoring() const { return m_seat.scoring; }

protected:
    // The wall and ball games' click rule: one hit fewer needed, and the click
    // that leaves exactly 0 takes the finish path.
    void takeHit(QLabel* hits);
    // The instruction whose run of spaces the hit count lies over: assistive
    // technology reads the two as one line, kept up with each hit.
    void setCountCaption(QLabel* caption, QLabel* hits);
    // Closing a game window forfeits the game: no score, and the match goes on.
    void closeBox() override { endGame(Ending::Forfeited); }

private:
    enum class Ending
    {
        Finished, // the last hit (hitsToFinish)
        TimedOut, // the clock reached exactly 0
        Forfeited // the close box
    };

    void countdownTick();
    // The three ways into one sequence: the score, if this ending earns one, into the
    // main window; then LoadKlovo; then the unload.
    void endGame(Ending ending);

    MatchAccess m_match;
    GameSeat m_seat;
    QLabel* m_points = nullptr;
    QLabel* m_clock = nullptr;
    QLabel* m_countCaption = nullptr;
    FormTimer* m_timer1 = nullptr;
};
