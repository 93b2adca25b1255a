// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The lists of player actions: drawn at random, written and read as text, and
// shrunk to the shortest that still fails.
#include "tests/storm/storm.h"

#include <algorithm>
#include <array>
#include <QStringList>
#include <random>

namespace {

// One row per kind. The name is both written and read back, so it must be unique and free of
// spaces and colons, which separate the words and their parts.
struct KindName
{
    PlayerAction::Kind kind;
    const char* name;
    int stormWeight;
    int playWeight; // a spell of plain playing, so that matches get to their end
};

// Weights are relative within their column: the storm column adds up to 95 and the play column to
// 100. A weight of 0 means that the kind is not drawn in that mode.
constexpr std::array<KindName, 9> kinds = {{
    {PlayerAction::Kind::Click, "click", 34, 0},
    {PlayerAction::Kind::Hit, "hit", 0, 45},
    {PlayerAction::Kind::DoubleClick, "dclick", 5, 2},
    {PlayerAction::Kind::Move, "move", 8, 4},
    {PlayerAction::Kind::Menu, "menu", 2, 0},
    {PlayerAction::Kind::Key, "key", 6, 0},
    {PlayerAction::Kind::CloseBox, "close", 1, 0},
    {PlayerAction::Kind::Wait, "wait", 34, 45},
    {PlayerAction::Kind::Settle, "settle", 5, 4},
}};

const char* kindName(PlayerAction::Kind kind)
{
    for (const KindName& entry : kinds) {
        if (entry.kind == kind)
            return entry.name;
    }
    // Reached only by a kind without a row above; actionsFromText drops a word with this name.
    return "?";
}

} // namespace

// The same seed and count give the same list. Remainders are used instead of the library's
// distributions, whose results may differ between implementations. A count of zero or less gives
// an empty list.
PlayerActions randomActions(std::uint64_t seed, int count)
{
    std::mt19937_64 rng(seed);
    int stormTotal = 0;
    int playTotal = 0;
    for (const KindName& entry : kinds) {
        stormTotal += entry.stormWeight;
        playTotal += entry.playWeight;
    }
    PlayerActions actions;
    actions.reserve(std::size_t(std::max(count, 0)));
    bool playing = false;
    for (int i = 0; i < count; ++i) {
        // Spells of 100 actions, each a storm or plain play.
        if (i % 100 == 0)
            playing = rng() % 2 == 0;
        int roll = int(rng() % std::uint64_t(playing ? playTotal : stormTotal));
        PlayerAction action;
        // Walks the weights until the roll falls inside one. In a storm a roll of 36 passes click,
        // leaving 2, passes hit with its weight of 0, and lands in dclick, as 2 is below 5.
        for (const KindName& entry : kinds) {
            const int weight = playing ? entry.playWeight : entry.stormWeight;
            if (roll < weight) {
                action.kind = entry.kind;
                break;
            }
            roll -= weight;
        }
        action.seed = static_cast<std::uint32_t>(rng());
        actions.push_back(action);
    }
    return actions;
}

QString actionsText(const PlayerActions& actions)
{
    QStringList words;
    for (const PlayerAction& action : actions)
        words << QStringLiteral("%1:%2")
                     .arg(QLatin1String(kindName(action.kind)))
                     .arg(action.seed, 8, 16, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

// Reads what actionsText writes. A word with an unknown name, a missing seed, or one that is not
// hexadecimal or exceeds 32 bits is left out without notice, and the others are kept.
PlayerActions actionsFromText(const QString& text)
{
    PlayerActions actions;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = word.section(QLatin1Char(':'), 0, 0);
        PlayerAction action;
        bool known = false;
        for (const KindName& entry : kinds) {
            if (name == QLatin1String(entry.name)) {
                action.kind = entry.kind;
                known = true;
            }
        }
        bool ok = false;
        action.seed = word.section(QLatin1Char(':'), 1, 1).toUInt(&ok, 16);
        if (known && ok)
            actions.push_back(action);
    }
    return actions;
}

QString StormReport::summary() const
{
    // Each arg fills the lowest marker still open, so the calls must stay in the order of the
    // numbers.
    return QStringLiteral("%1 actions, %2 invariant checks, %3 timer ticks, %4 program runs; "
                          "%5 games started: %6 finished, %7 timed out, %8 forfeited, "
                          "%9 abandoned; %10 matches over, %11 prompts, %12 table entries")
        .arg(actionsRun)
        .arg(checks)
        .arg(timerTicks)
        .arg(programRuns)
        .arg(gamesStarted)
        .arg(gamesFinished)
        .arg(gamesTimedOut)
        .arg(gamesForfeited)
        .arg(gamesAbandoned)
        .arg(matchesOver)
        .arg(prompts)
        .arg(tableEntries);
}

// Takes for granted that the list passed in fails and does not test it. If no smaller list fails,
// it comes back unchanged. The result has at least one action if the input had one.
PlayerActions shrinkActions(PlayerActions failing,
                            const std::function<bool(const PlayerActions&)>& stillFails,
                            int replays)
{
    auto without = [](const PlayerActions& actions, std::size_t start, std::size_t end) {
        PlayerActions rest(actions.begin(), actions.begin() + long(start));
        // The last part may reach past the end of the list, so its end is clamped.
        rest.insert(rest.end(), actions.begin() + long(std::min(end, actions.size())),
                    actions.end());
        return rest;
    };
    // Leave out ever smaller parts, keeping the rest whenever it still fails ...
    std::size_t parts = 2;
    while (failing.size() >= 2 && replays > 0) {
        // Rounded up, so the parts cover the whole list: 10 actions in 4 parts give chunks of 3,
        // 3, 3 and 1.
        const std::size_t chunk = (failing.size() + parts - 1) / parts;
        bool reduced = false;
        for (std::size_t start = 0; start < failing.size() && replays > 0; start += chunk) {
            PlayerActions rest = without(failing, start, start + chunk);
            --replays;
            if (stillFails(rest)) {
                failing = std::move(rest);
                // One part is gone, so one fewer keeps the chunk size about the same: 12 actions
                // in 4 parts have chunks of 3, and the 9 left in 3 parts do too.
                parts = std::max<std::size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (reduced)
            continue;
        // Every part was a single action and none could be spared, so finer parts do not exist.
        if (parts >= failing.size())
            break;
        parts = std::min(failing.size(), parts * 2);
    }
    // ... then every single action once more, as earlier removals may have freed it.
    for (std::size_t i = failing.size(); i-- > 0 && failing.size() >= 2 && replays > 0;) {
        // Going from the back, a removal leaves the positions still to be tried unchanged.
        PlayerActions rest = without(failing, i, i + 1);
        --replays;
        if (stillFails(rest))
            failing = std::move(rest);
    }
    return failing;
}
