// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "games/gamewindow.h"
#include "ui/twips.h"

#include <array>

class Forms;
class Game1;
class Game2;
class Game3;

// Makes a game's window known under its name, built as Game(forms, match, seat).
// Defined in catalogue.cpp for each game of the catalogue.
template <class Game>
void defineGame(Forms& forms, const QString& name, MatchAccess match, GameSeat seat);

// One game of the match: all that the window registry and the main window know of
// it. Game k (from 1) is row k - 1; its controls take their names from k:
// SelgameK captioned "GAME K", GameKScore and help(K).
struct MatchGame
{
    const char* window; // its window's name, gameK
    Scoring scoring;    // how it earns the score it hands back
    // help(K), shown while the pointer moves over SelgameK; {hits} and {seconds}
    // stand for hitsToFinish and gameSeconds (helpText() fills them in).
    const char* help;
    // The design stacks this help in front of Image1, so a move over the box keeps
    // it; behind Image1, the box's move shows help(0) again.
    bool helpInFrontOfImage;
    TwipRect button;     // SelgameK
    TwipRect scoreLabel; // GameKScore, never shown
    void (*define)(Forms& forms, const QString& name, MatchAccess match, GameSeat seat);

    // The help text as the player reads it.
    QString helpText() const;
};

// The match, in the order of the main window's buttons. A game is one row here
// (and its defineGame line in catalogue.cpp).
// clang-format off
inline constexpr std::array matchGames = {
    MatchGame{"game1", Scoring::RaceTheClock,
              "Click the wall {hits} times before the timer runs out. "
              "The faster you click it {hits} times the more points you get.",
              false, {360, 1800, 1800, 2000}, {360, 1440, 1095, 375}, &defineGame<Game1>},
    MatchGame{"game2", Scoring::CountOwnPoints,
              "Click on as many blue circles as you can in {seconds} seconds. "
              "The more you click on the more points.",
              false, {2280, 1800, 1800, 2000}, {2280, 1440, 855, 375}, &defineGame<Game2>},
    MatchGame{"game3", Scoring::RaceTheClock,
              "Click the bouncing ball {hits} times before the timer runs out. "
              "The faster you click it {hits} times the more points you get.",
              true, {4200, 1800, 1800, 2000}, {4200, 1440, 855, 375}, &defineGame<Game3>},
};
// clang-format on

inline constexpr int matchGameCount = static_cast<int>(matchGames.size());
