// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/catalogue.h"

#include "games/countdown.h"
#include "games/game1.h"
#include "games/game2.h"
#include "games/game3.h"
#include "games/hitcounter.h"
#include "ui/forms.h"

// Fills the shared hit and time limits into a game's help text and registers game windows by name,
// through functions that the match table holds as pointers.
QString MatchGame::helpText() const
{
    return QString::fromLatin1(help)
        .replace(QLatin1String("{hits}"), QString::number(hitsToFinish))
        .replace(QLatin1String("{seconds}"), QString::number(gameSeconds));
}

template <class Game>
void defineGame(Forms& forms, const QString& name, MatchAccess match, GameSeat seat)
{
    forms.define<Game>(name, std::move(match), seat);
}

// The header only declares the template, so a game whose row takes &defineGame<Game> without a
// line here fails to link.
template void defineGame<Game1>(Forms&, const QString&, MatchAccess, GameSeat);
template void defineGame<Game2>(Forms&, const QString&, MatchAccess, GameSeat);
template void defineGame<Game3>(Forms&, const QString&, MatchAccess, GameSeat);
