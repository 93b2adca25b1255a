// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "shell/menubar.h"

#include <functional>

class QLabel;

// What a game window needs from the match it is part of. The main window is it.
class Match : public MenuCommands
{
public:
    // The main window's label that takes game k's score, k from 1 to matchGameCount
    // (games/catalogue.h).
    virtual QLabel* GameScore(int game) const = 0;
    // A game has ended: the main window comes back and the match goes on.
    virtual void LoadKlovo() = 0;

protected:
    ~Match() = default;
};

// Reached when needed, not held: touching the main window loads it, as any window.
using MatchAccess = std::function<Match&()>;
