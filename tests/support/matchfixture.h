// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "tests/support/gamedrivers.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/session.h"
#include "tests/support/tabledriver.h"

class HighScoreTable;
class Klovo;

// A match on the six windows, the main window on screen, with its drivers.
class MatchFixture : public Session
{
public:
    MatchFixture();

    Form& choose(int game) { return main.choose(game); }
    void play(int game, const QString& score = "0") { main.play(game, score); }
    void playTheRest(const QString& score = "0") { main.playTheRest(score); }
    std::unique_ptr<GameDriver> game(int k) { return gameDriver(*this, k); }

    HighScoreTable& table() { return scores.table(); }
    QStringList tableRows() { return scores.rows(); }

    static void trigger(Form& window, const char* item) { MainDriver::command(window, item); }

    MainDriver main{*this};
    TableDriver scores{*this};
    Klovo& klovo;
};
