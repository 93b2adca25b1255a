// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "tests/support/klovotest.h"

class HighScoreTable;
class Klovo;

// Chooses game k with a real click on its button and plays it to its time-out.
// A score stands for what the game would hand back: a game that counts its own
// points (circles) scores them at the time-out, the others as if finished. The forms may have any
// prompt.
void playGame(Forms& forms, int game, const QString& score = "0");
// playGame on every game not yet played, in order, each with the same score: the
// end of a match, however many games it has.
void playTheRest(Forms& forms, const QString& score = "0");

// A match on the six windows, the main window on screen.
class MatchFixture : public KlovoFixture
{
public:
    MatchFixture();

    // A real click on the game's button; returns the game window it opened.
    Form& choose(int game);

    // playGame on this match.
    void play(int game, const QString& score = "0") { playGame(forms, game, score); }
    void playTheRest(const QString& score = "0") { ::playTheRest(forms, score); }

    HighScoreTable& table();
    // "name score" for every row, best first.
    QStringList tableRows();

    static void trigger(Form& window, const char* item);

    Klovo& klovo;
};
