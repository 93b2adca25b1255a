# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""The game's feel against the floor's, through klovo_feel, idle and loaded.

  latency  XTest click to the first changed pixel of the label it changes: the
           wall's count of clicks to go in GAME 1, the floor's count of clicks
           on its "GAME 1" button;
  clock    MapNotify to UnmapNotify of a game window that nobody clicks;
  pacing   the intervals between the ball's repaints (GAME 3, the animated
           floor) as XDamage reports them, with the server's time stamps.
"""

import os
import signal
import subprocess
import time

import layoutfacts

# The floor's own controls; the game's come from the build's layout facts.
FLOOR_CLICK = (60, 160)
FLOOR_LABEL = (320, 16, 73, 17)
CLICKS_PER_GAME = 19  # the twentieth ends the game
LATENCY_GAMES = 3
PACING_S = 5.0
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
            game += map(float, feel(tool, env, "latency", "Klovo-Game1", *layout["WALL"],
                                    *layout["GAME1_HITS"], CLICKS_PER_GAME))
    with Running(os.path.join(build, "bench", "klovo_floor"), env):
        floor += map(float, feel(tool, env, "latency", "klovo_floor", *FLOOR_CLICK,
                                 *FLOOR_LABEL, CLICKS_PER_GAME * LATENCY_GAMES))
    return game, floor


def clock(build, tool, env, layout):
    lengths = []
    with Running(os.path.join(build, "klovo"), env):
        for game in (1, 2, 3):
            lengths += map(float, feel(tool, env, "clock", "Klovo", *layout[f"SELGAME{game}"],
                                       f"Klovo-Game{game}"))
    return lengths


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


def measure(build, env):
    """{"idle": ..., "loaded": ...}, each {latency, clock, pacing}."""
    tool = os.path.join(build, "bench", "klovo_feel")
    layout = layoutfacts.read(os.path.join(build, "layout.facts"))
    results = {}
    for condition in ("idle", "loaded"):
        def run():
            return {"latency": latency(build, tool, env, layout),
                    "clock": clock(build, tool, env, layout),
                    "pacing": pacing(build, tool, env, layout)}
        if condition == "loaded":
            with Load():
                results[condition] = run()
        else:
            results[condition] = run()
        print(f"feel: {condition} done", flush=True)
    return results


def percentile(values, share):
    """Nearest rank: the smallest value with at least this share at or below it."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * share // 100))
    return ordered[int(rank) - 1]


def plot(results, path):
    import matplotlib
    matplotlib.use("Agg")
    from matplotlib import pyplot

    figure, panels = pyplot.subplots(1, 2, figsize=(9, 3.4), sharey=True)
    top = max(max(results[c]["latency"][k]) for c in results for k in (0, 1))
    bins = [i * 0.25 for i in range(int(top / 0.25) + 2)]
    for panel, condition in zip(panels, ("idle", "loaded")):
        game, floor = results[condition]["latency"]
        panel.hist(floor, bins=bins, alpha=0.6, label=f"floor ({len(floor)} clicks)")
        panel.hist(game, bins=bins, alpha=0.6, label=f"Klovo ({len(game)} clicks)")
        panel.set_title(f"{condition}" + (", every core busy" if condition == "loaded" else ""))
        panel.set_xlabel("click to changed pixel (ms)")
        panel.legend()
    panels[0].set_ylabel("clicks")
    figure.tight_layout()
    figure.savefig(path, dpi=100)
