// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/windows.h"

#include "games/game1.h"
#include "games/game2.h"
#include "games/game3.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "ui/about.h"
#include "ui/forms.h"

void defineKlovoWindows(Forms& forms)
{
    forms.define<Klovo>(QStringLiteral("klovo"));
    forms.define<Game1>(QStringLiteral("game1"));
    forms.define<Game2>(QStringLiteral("game2"));
    forms.define<Game3>(QStringLiteral("game3"));
    forms.define<HighScoreTable>(QStringLiteral("HighScoreTable"));
    forms.define<About>(QStringLiteral("About"));
}
