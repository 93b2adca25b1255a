// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/windows.h"

#include "games/game1.h"
#include "games/game2.h"
#include "games/game3.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "shell/about.h"
#include "ui/forms.h"

void defineKlovoWindows(Forms& forms)
{
    // The game windows reach their match, the main window, when they need it.
    const MatchAccess match = [&forms]() -> Match& { return forms.get<Klovo>(); };

    // The one place where the windows' types meet their names.
    forms.define<Klovo>(QStringLiteral("klovo"));
    forms.define<Game1>(QStringLiteral("game1"), match);
    forms.define<Game2>(QStringLiteral("game2"), match);
    forms.define<Game3>(QStringLiteral("game3"), match);
    forms.define<HighScoreTable>(QStringLiteral("HighScoreTable"));
    forms.define<About>(QStringLiteral("About"));
}
