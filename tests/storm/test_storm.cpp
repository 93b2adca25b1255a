// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// A player doing anything a mouse and keyboard allow, in any order: a long random
// run of actions on the six real windows, every invariant of the game checked
// after each one. A failing run prints its seed and the shortest list of actions
// that still fails, to be replayed with KLOVO_STORM_REPLAY or kept below as a case.
//
// KLOVO_STORM_SEED and KLOVO_STORM_ACTIONS set the run (`make soak` runs a long one).
#include "tests/storm/storm.h"
#include "tests/support/klovotest.h"

#include <cstdio>
#include <QElapsedTimer>

namespace {

std::uint64_t environmentNumber(const char* name, std::uint64_t otherwise)
{
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : otherwise;
}

// The offscreen platform cannot grab the keyboard for a popup menu or raise a
// window, and says so every time; the storm opens thousands of them.
QtMessageHandler passOn = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    passOn(type, context, message);
}

void say(const QString& line)
{
    std::fprintf(stderr, "storm: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// Plays the list; on a failure shrinks it and prints what replays the fault.
StormReport playAndExplain(const PlayerActions& actions)
{
    const StormReport report = playStorm(actions);
    if (report.failure.isEmpty())
        return report;
    say(QStringLiteral("FAILED at action %1 (%2): %3")
            .arg(report.failedAt)
            .arg(actionsText({actions.at(std::size_t(report.failedAt))}), report.failure));
    const PlayerActions upToTheFault(actions.begin(), actions.begin() + report.failedAt + 1);
    const PlayerActions shortest = shrinkStorm(upToTheFault, report.failureKind(), 600);
    say(QStringLiteral("shortest failing list (%1 actions): %2")
            .arg(shortest.size())
            .arg(playStorm(shortest).failure));
    say(QStringLiteral("KLOVO_STORM_REPLAY='%1'").arg(actionsText(shortest)));
    return report;
}

} // namespace

class TestStorm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { passOn = qInstallMessageHandler(dropPlatformNotes); }

    void storm()
    {
        // A fixed seed in the suite, so that a run on unchanged code always gives
        // the same answer; `make soak` draws a new one each time.
        const std::uint64_t seed = environmentNumber("KLOVO_STORM_SEED", 20261222);
        const int count = int(environmentNumber("KLOVO_STORM_ACTIONS", 10000));
        say(QStringLiteral("seed %1, %2 actions").arg(seed).arg(count));
        QElapsedTimer clock;
        clock.start();
        const StormReport report = playAndExplain(randomActions(seed, count));
        say(report.summary() + QStringLiteral(" in %1 s").arg(clock.elapsed() / 1000.0));
        QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
        // The storm means something only if it reaches the far corners of the game.
        if (count >= 2000) {
            QVERIFY(report.programRuns > 1);
            QVERIFY(report.gamesFinished > 0 && report.gamesTimedOut > 0);
            QVERIFY(report.gamesForfeited > 0 && report.gamesAbandoned > 0);
            QVERIFY(report.tableEntries > 0);
        }
    }

    void replay()
    {
        const QString text = qEnvironmentVariable("KLOVO_STORM_REPLAY");
        if (text.isEmpty())
            QSKIP("set KLOVO_STORM_REPLAY to replay a list of actions");
        const StormReport report = playAndExplain(actionsFromText(text));
        say(report.summary());
        QVERIFY2(report.failure.isEmpty(), qPrintable(report.failure));
    }

    // The replay format itself: a list read back is the list written.
    void actionsRoundTrip()
    {
        const PlayerActions actions = randomActions(7, 50);
        const PlayerActions again = actionsFromText(actionsText(actions));
        QCOMPARE(actionsText(again), actionsText(actions));
        QCOMPARE(again.size(), actions.size());
    }

    // Delta debugging keeps just the actions that the fault needs.
    void shrinking()
    {
        const PlayerActions actions = randomActions(11, 300);
        const std::uint32_t first = actions[40].seed;
        const std::uint32_t second = actions[250].seed;
        int asked = 0;
        const PlayerActions shortest = shrinkActions(
            actions,
            [&](const PlayerActions& candidate) {
                ++asked;
                auto has = [&candidate](std::uint32_t seed) {
                    return std::any_of(candidate.begin(), candidate.end(),
                                       [seed](const PlayerAction& a) { return a.seed == seed; });
                };
                return has(first) && has(second);
            },
            1000);
        QCOMPARE(actionsText(shortest), actionsText({actions[40], actions[250]}));
        QVERIFY(asked < 200);
    }
};

KLOVO_TEST_MAIN(TestStorm)
#include "test_storm.moc"
