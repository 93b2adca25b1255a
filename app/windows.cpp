// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/windows.h"

#include "games/catalogue.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "shell/about.h"
#include "ui/forms.h"

void defineKlovoWindows(Forms& forms)
{
    // The game windows reach their match, the main window, when they need it.
    const MatchAccess match = [&forms]() -> Match& { return forms.get<Klovo>(); };

    // The one place where the windows' types meet their names; the games' come
    // from the match's catalogue, each told its place in the match.
    forms.define<Klovo>(QStringLiteral("klovo"));
    for (int k = 1; k <= matchGameCount; ++k) {
        const MatchGame& game = matchGames[static_cast<std::size_t>(k - 1)];
        game.define(forms, QString::fromLatin1(game.window), match, {k, game.scoring});
    }
    forms.define<HighScoreTable>(QStringLiteral("HighScoreTable"));
    forms.define<About>(QStringLiteral("About"));
}

QStringList klovoWindowNames()
{
    Forms forms;
    defineKlovoWindows(forms);
    return forms.definedNames();
}
