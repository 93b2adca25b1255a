# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""The game's feel against the floor's, through klovo_feel, idle and loaded.

  latency  XTest click to the first changed pixel on the screen of the label it
           changes: the wall's count of clicks to go in GAME 1, the floor's
           count of clicks on its wall;
  clock    MapNotify to UnmapNotify of a game window that nobody clicks;
  pacing   the intervals between the ball's repaints (GAME 3, the animated
           floor) as XDamage reports them, with the server's time stamps.
"""

import os
import signal
import statistics
import subprocess
import time

import layoutfacts
import windowmanager

# The floor's own controls; the game's come from the build's layout facts.
FLOOR_CLICK = (40, 270)  # its wall
FLOOR_LABEL = (320, 16, 73, 17)
CLICKS_PER_GAME = 19  # the twentieth ends the game
LATENCY_GAMES = 3
PACING_S = 5.0
# Under KWin the first click in a window just opened, once it shows, was lost in
# 2 of 8 runs, in none of 8 a second later: every window gets this long.
WINDOW_SETTLE_S = 1.0
READ_BACK_MS = 0.1
# Repaints closer than this are the parts of one frame.
SAME_FRAME_MS = 3


class Load:
    """Every core busy, for as long as the measures that need it run."""

    def __enter__(self):
        self.spinners = [subprocess.Popen(["sh", "-c", "while :; do :; done"])
                         for _ in range(os.cpu_count() or 1)]
        time.sleep(0.5)
        return self

    def __exit__(self, *exception):
        for spinner in self.spinners:
            spinner.kill()
            spinner.wait()


class Running:
    """A program running for as long as a with-block, ended by SIGTERM."""

    def __init__(self, path, env):
        self.process = subprocess.Popen([path], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        time.sleep(0.3)  # lets the X server finish with one client before the next


def feel(tool, env, *arguments):
    return subprocess.run([tool, *map(str, arguments)], env=env, stdout=subprocess.PIPE,
                          text=True, check=True, timeout=120).stdout.split()


def latency(build, tool, env, layout):
    game, floor = [], []
    for _ in range(LATENCY_GAMES):
        with Running(os.path.join(build, "klovo"), env):
            feel(tool, env, "click", "Klovo", *layout["SELGAME1"])
            time.sleep(WINDOW_SETTLE_S)
            game += map(float, feel(tool, env, "latency", "Klovo-Game1", *layout["WALL"],
                                    *layout["GAME1_HITS"], CLICKS_PER_GAME))
    with Running(os.path.join(build, "bench", "klovo_floor"), env):
        time.sleep(WINDOW_SETTLE_S)
        floor += map(float, feel(tool, env, "latency", "klovo_floor", *FLOOR_CLICK,
                                 *FLOOR_LABEL, CLICKS_PER_GAME * LATENCY_GAMES))
    return game, floor


def clock(build, tool, env, layout):
    """{"seconds": how long a game is designed to last, "lengths": each game's, in ms}."""
    lengths = []
    with Running(os.path.join(build, "klovo"), env):
        for game in range(1, layout["GAME_COUNT"][0] + 1):
            lengths += map(float, feel(tool, env, "clock", "Klovo", *layout[f"SELGAME{game}"],
                                       f"Klovo-Game{game}"))
    return {"seconds": layout["GAME_SECONDS"][0], "lengths": lengths}


def intervals(stamps):
    frames = []
    for stamp in stamps:
        if not frames or stamp - frames[-1] > SAME_FRAME_MS:
            frames.append(stamp)
    return [later - earlier for earlier, later in zip(frames, frames[1:])]


def pacing(build, tool, env, layout):
    field = layout["BALL_FIELD"]  # the animated floor moves its picture on the same field
    with Running(os.path.join(build, "klovo"), env):
        feel(tool, env, "click", "Klovo", *layout["SELGAME3"])
        game = intervals([int(s) for s in feel(tool, env, "pacing", "Klovo-Game3", *field,
                                               PACING_S)])
    with Running(os.path.join(build, "bench", "klovo_floor_animated"), env):
        floor = intervals([int(s) for s in feel(tool, env, "pacing", "klovo_floor",
                                                *field, PACING_S)])
    return game, floor


# Idle and loaded with no window manager, then idle under each compositing one.
COMPOSITORS = ("mutter", "kwin")
CONDITIONS = ("idle", "loaded", *COMPOSITORS)
DESCRIPTIONS = {"idle": "idle", "loaded": "every core busy",
                "mutter": "under mutter, compositing", "kwin": "under KWin, compositing"}


def measure(build, env, condition):
    """{latency, clock, pacing} under one of CONDITIONS; under a compositor, with
    no clock (a game's window is mapped inside the window manager's frame), or
    {"skipped": why} where this machine has no such window manager."""
    tool = os.path.join(build, "bench", "klovo_feel")
    layout = layoutfacts.read(os.path.join(build, "layout.facts"))

    def run():
        return {"latency": latency(build, tool, env, layout),
                "clock": clock(build, tool, env, layout),
                "pacing": pacing(build, tool, env, layout)}
    if condition == "loaded":
        with Load():
            results = run()
    elif condition in COMPOSITORS:
        try:
            manager = windowmanager.WindowManager(condition, env["DISPLAY"], env=env,
                                                  compositing=True)
        except windowmanager.Skipped as why:
            print(f"feel: {condition} skipped: {why}", flush=True)
            return {"skipped": str(why)}
        try:
            results = {"latency": latency(build, tool, env, layout),
                       "pacing": pacing(build, tool, env, layout)}
        finally:
            manager.stop()
    else:
        results = run()
    print(f"feel: {condition} done", flush=True)
    return results


def rows_of(condition, results, load):
    """The report's rows of one condition: (measure, floor, Klovo, ratio, target,
    met or None, load) for the latency, the game's length and the pacing; None for
    a row not measured under it."""
    if condition in COMPOSITORS:
        condition_name = f"{'KWin' if condition == 'kwin' else condition}, compositing"
    else:
        condition_name = condition
    if "skipped" in results:
        skipped = (f"Click to changed pixel, {condition_name}", "-", "-", "-",
                   f"skipped: {results['skipped']}", None, "-")
        return skipped, None, None

    def spread(values, unit="ms"):
        return (f"{statistics.median(values):.2f} / {percentile(values, 90):.2f} / "
                f"{max(values):.2f} {unit}")

    game, floor = results["latency"]
    if condition in COMPOSITORS:
        # Both wait for the compositor's next frame, so where a click falls in its
        # frame sets their figures more than either program does.
        target = "p90 within a frame, 16.7 ms"
        met = percentile(game, 90) <= 16.7
    elif condition == "loaded":
        # With every core busy, where the scheduler puts a click sets its p90,
        # several milliseconds either way from one run to the next for either
        # program: the median is compared with the floor's, the p90 with a frame.
        target = "median at most 0.1 ms over the floor's; p90 at most 16.7 ms"
        met = (statistics.median(game) <= statistics.median(floor) + READ_BACK_MS and
               percentile(game, 90) <= 16.7)
    else:
        # Both do the same work for a click now, so within a margin for the reads
        # of the screen back, each a round trip to the server.
        target = "median and p90 at most 0.1 ms over the floor's"
        met = (statistics.median(game) <= statistics.median(floor) + READ_BACK_MS and
               percentile(game, 90) <= percentile(floor, 90) + READ_BACK_MS)
    latency_row = (f"Click to changed pixel, {condition_name} (median / p90 / max)", spread(floor),
                   spread(game), f"{statistics.median(game) / statistics.median(floor):.2f} x",
                   target, met, load.text())

    length_row = None
    if "clock" in results:
        designed = results["clock"]["seconds"]
        lengths = [ms / 1000 for ms in results["clock"]["lengths"]]
        length_row = (f"Game length, {condition} ({len(lengths)} games: min / max)", "-",
                      f"{min(lengths):.3f} / {max(lengths):.3f} s",
                      f"{max(abs(s - designed) for s in lengths) * 1000:.0f} ms off at most",
                      f"{designed} s +- 20 ms", all(abs(s - designed) <= 0.020 for s in lengths),
                      load.text())

    game, floor = results["pacing"]

    def pace(values):
        return f"{percentile(values, 50):.0f} / {percentile(values, 95):.0f} ms"
    paced = condition != "loaded"
    pacing_row = (f"Ball repaint interval, {condition_name} (p50 / p95)", pace(floor), pace(game),
                  f"{percentile(game, 95) / percentile(floor, 95):.2f} x",
                  "p95 at most 20 ms" if paced else "none, shown",
                  percentile(game, 95) <= 20 if paced else None, load.text())
    return latency_row, length_row, pacing_row


def percentile(values, share):
    """Nearest rank: the smallest value with at least this share at or below it."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * share // 100))
    return ordered[int(rank) - 1]


def plot(results, path):
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib import pyplot

    shown = [condition for condition in CONDITIONS if "latency" in results.get(condition, {})]
    columns = 2
    rows = -(-len(shown) // columns)
    figure, panels = pyplot.subplots(rows, columns, figsize=(9, 3.4 * rows), sharey=True,
                                     squeeze=False)
    top = max(max(results[c]["latency"][k]) for c in shown for k in (0, 1))
    bins = [i * 0.25 for i in range(int(top / 0.25) + 2)]
    for panel, condition in zip(panels.flat, shown):
        game, floor = results[condition]["latency"]
        panel.hist(floor, bins=bins, alpha=0.6, label=f"floor ({len(floor)} clicks)")
        panel.hist(game, bins=bins, alpha=0.6, label=f"Klovo ({len(game)} clicks)")
        panel.set_title(DESCRIPTIONS[condition])
        panel.set_xlabel("click to changed pixel (ms)")
        panel.legend()
    for panel in panels.flat[len(shown):]:
        panel.set_visible(False)
    for row in panels:
        row[0].set_ylabel("clicks")
    figure.tight_layout()
    figure.savefig(path, dpi=100)
