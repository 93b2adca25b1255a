// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <cstdint>
#include <functional>
#include <QString>
#include <vector>

// One thing a player does to the running game. Every choice the action makes
// (which window, where, which key, how long, what name to type) comes from its
// own seed, so that any part of a list replays the same way on its own.
struct PlayerAction
{
    enum class Kind : std::uint8_t
    {
        Click,
        Hit, // a click aimed at the game: the wall, a circle, the ball, a game button
        DoubleClick,
        Move,
        Menu,
        Key,
        CloseBox,
        Wait,   // time passes: the running timers tick in their order
        Settle, // control is back in the event loop for a moment
    };
    Kind kind = Kind::Click;
    std::uint32_t seed = 0;
};

using PlayerActions = std::vector<PlayerAction>;

PlayerActions randomActions(std::uint64_t seed, int count);

// "click:0a1b2c3d wait:..." and back; the text replays through KLOVO_STORM_REPLAY.
QString actionsText(const PlayerActions& actions);
PlayerActions actionsFromText(const QString& text);

struct StormReport
{
    int actionsRun = 0;
    long long checks = 0;
    long long timerTicks = 0;
    int programRuns = 1;
    int gamesStarted = 0;
    int gamesFinished = 0; // the last hit
    int gamesTimedOut = 0;
    int gamesForfeited = 0; // close box
    int gamesAbandoned = 0; // New or Exit mid-game
    int matchesOver = 0;
    int prompts = 0;
    int tableEntries = 0;

    // Empty while every invariant held; otherwise "what: details".
    QString failure;
    int failedAt = -1;

    QString failureKind() const { return failure.section(QLatin1Char(':'), 0, 0); }
    QString summary() const;
};

// Plays the actions on the six real windows (offscreen), checking the game's
// invariants after each one. When the program ends, a fresh one starts.
StormReport playStorm(const PlayerActions& actions);

// The shortest list found that still fails, trying parts of it (delta debugging);
// stillFails is asked at most `replays` times.
PlayerActions shrinkActions(PlayerActions failing,
                            const std::function<bool(const PlayerActions&)>& stillFails,
                            int replays);

// The shortest list found that still fails the storm's invariants the same way.
PlayerActions shrinkStorm(const PlayerActions& failing, const QString& failureKind, int replays);
