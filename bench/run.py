#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Measures the game against the toolkit's floor under a private X server.

usage: run.py BUILD_DIR REPORT.md [ROUNDS]

Rounds alternate the floor and the game, then the animated floor and the game
in the ball game, each first in every other round, and measure:
  start-up  from exec to the first top-level window mapped (the server's
            MapNotify, seen by klovo_mapwatch);
  memory    peak resident set (VmHWM) a second after the window is mapped;
  idle CPU  CPU time per second of the process over the next seconds, with no
            input (the main window runs no timer);
  ball CPU  CPU time per second of the process and of the X server while the
            ball moves: the game after a real click on "GAME 3" (XTest, through
            xdotool), the animated floor from its start.
Then, idle and with every core busy, the feel of bench/feel.py: click to
changed pixel, the length of a game, the ball's pacing. The report gives the
medians, the ratios to the floor and the targets, and a latency histogram.
"""

import datetime
import glob
import os
import platform
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "outside", "kit"))
import feel  # noqa: E402
import layoutfacts  # noqa: E402
from privatex import Xserver  # noqa: E402

SETTLE_S = 1.0
IDLE_S = 2.0
BALL_S = 3.0
PAUSE_S = 0.3  # lets the X server finish with one client before the next starts
# Qt's core library: its Debian package was renamed for the 64-bit time_t
# transition (Debian 13 on); Debian 12 has the old name.
QT_CORE_PACKAGES = ("libqt6core6t64", "libqt6core6")


def cpu_ns(pid):
    """CPU time of every thread of a process, in nanoseconds."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as stat:
                total += int(stat.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended between the listing and the read
    return total


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for {pid}")


def cpu_per_second(pids, seconds):
    before = sum(cpu_ns(pid) for pid in pids)
    start = time.monotonic()
    time.sleep(seconds)
    after = sum(cpu_ns(pid) for pid in pids)
    return (after - before) / 1e6 / (time.monotonic() - start)


class MappedRun:
    """One run of a program under klovo_mapwatch, which reports the first map."""

    def __init__(self, watch, program, env):
        self.env = env
        self.watcher = subprocess.Popen([watch, program], stdout=subprocess.PIPE, env=env)
        line = self.watcher.stdout.readline().decode().split()
        if len(line) != 3:
            self.watcher.kill()
            raise RuntimeError(f"{program}: no window was mapped")
        self.pid = int(line[0])
        self.window = line[1]
        self.startup_ms = float(line[2])

    def geometry(self):
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window],
                               env=self.env, capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in shell.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def stop(self):
        os.kill(self.pid, signal.SIGTERM)
        self.watcher.wait(timeout=10)


def visible_window(env, title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           env=env, capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def measure_still(watch, program, env):
    run = MappedRun(watch, program, env)
    try:
        time.sleep(SETTLE_S)
        memory = peak_rss_kib(run.pid)
        idle = cpu_per_second([run.pid], IDLE_S)
        return {"startup": run.startup_ms, "memory": memory, "idle": idle}
    finally:
        run.stop()


def measure_ball_game(watch, game, env, xserver_pid, layout):
    run = MappedRun(watch, game, env)
    try:
        time.sleep(SETTLE_S)
        left, top, _, height = run.geometry()
        menu_bar = height - layout["MAIN_CLIENT"][1]
        x = left + layout["SELGAME3"][0]
        y = top + menu_bar + layout["SELGAME3"][1]
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env,
                       check=True)
        time.sleep(0.5)
        if not visible_window(env, "Klovo-Game3"):
            raise RuntimeError("the click on GAME 3 did not open the ball game")
        ball = cpu_per_second([run.pid, xserver_pid], BALL_S)
        if not visible_window(env, "Klovo-Game3"):
            raise RuntimeError("the ball game ended while it was measured")
        return {"ball": ball}
    finally:
        run.stop()


def measure_animated(watch, animated, env, xserver_pid):
    run = MappedRun(watch, animated, env)
    try:
        time.sleep(SETTLE_S + 0.5)
        return {"ball": cpu_per_second([run.pid, xserver_pid], BALL_S)}
    finally:
        run.stop()


def package_version(*names):
    """The version of the first of the Debian packages that is installed, or
    "unknown": a package removed but for its configuration files has a version
    too, which is not the one in use."""
    for name in names:
        try:
            answer = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev} ${Version}\n",
                                     name], capture_output=True, text=True)
        except OSError:
            return "unknown"
        for line in answer.stdout.splitlines():
            status, _, version = line.partition(" ")
            if status.startswith("ii") and version.strip():
                return version.strip()
    return "unknown"


def private_runtime():
    """A runtime folder of the measured programs' own (XDG_RUNTIME_DIR)."""
    return tempfile.mkdtemp(prefix="klovo-bench-")


def remove_runtime(runtime):
    """Removes the private runtime folder with whatever the programs left in it:
    a session bus that Qt launched by itself (dbus-x11 installed and no bus set)
    leaves dbus-1/. A folder that will not go costs a warning, never the run."""
    try:
        shutil.rmtree(runtime)
    except OSError as failure:
        print(f"bench: could not remove {runtime}: {failure}", file=sys.stderr)


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as meminfo:
        memory_kib = int(meminfo.readline().split()[1])
    try:
        with open("/etc/debian_version") as version:
            debian = version.read().strip()
    except OSError:
        debian = "unknown"
    qt = package_version(*QT_CORE_PACKAGES)
    xvfb = package_version("xvfb")
    return [
        f"CPU: {model}, {os.cpu_count()} logical cores",
        f"Memory: {memory_kib / 1024 / 1024:.1f} GiB",
        f"System: Debian {debian}, Linux {platform.release()}",
        f"Qt {qt} (xcb), Xvfb {xvfb}, 1280x1024x24, no window manager",
    ]


def measure_all(build, rounds):
    """The rounds of still and moving measures, then the feel: (still, moving, feeling)."""
    game = os.path.join(build, "klovo")
    floor = os.path.join(build, "bench", "klovo_floor")
    animated = os.path.join(build, "bench", "klovo_floor_animated")
    watch = os.path.join(build, "bench", "klovo_mapwatch")
    layout = layoutfacts.read(os.path.join(build, "layout.facts"))

    xserver = Xserver()
    runtime = private_runtime()
    env = {key: value for key, value in os.environ.items()
           if not key.startswith("QT_") and key not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
    env.update({"DISPLAY": xserver.display, "XDG_RUNTIME_DIR": runtime,
                "QT_QPA_PLATFORM": "xcb"})
    still = {"floor": [], "game": []}
    moving = {"animated": [], "game": []}
    measures = {
        "floor": lambda: measure_still(watch, floor, env),
        "game": lambda: measure_still(watch, game, env),
    }
    ball_measures = {
        "animated": lambda: measure_animated(watch, animated, env, xserver.process.pid),
        "game": lambda: measure_ball_game(watch, game, env, xserver.process.pid, layout),
    }
    try:
        # Alternating, each first in every other round, so that neither gains from
        # a drift in the machine's load or from what ran just before it.
        for phase, runs, results in (("start-up", measures, still),
                                     ("ball", ball_measures, moving)):
            for number in range(rounds):
                order = list(runs)
                if number % 2:
                    order.reverse()
                for kind in order:
                    results[kind].append(runs[kind]())
                    time.sleep(PAUSE_S)
                print(f"{phase}: round {number + 1} of {rounds} done", file=sys.stderr)
        feeling = feel.measure(build, env)
    finally:
        xserver.stop()
        remove_runtime(runtime)
    return still, moving, feeling


def rows_of(still, moving, feeling):
    """The report's table: (measure, floor, Klovo, ratio, target, met or None)."""
    def median(results, kind, key):
        return statistics.median(run[key] for run in results[kind])

    startup = (median(still, "floor", "startup"), median(still, "game", "startup"))
    memory = (median(still, "floor", "memory") / 1024, median(still, "game", "memory") / 1024)
    idle = (median(still, "floor", "idle"), median(still, "game", "idle"))
    ball = (median(moving, "animated", "ball"), median(moving, "game", "ball"))
    # Idle CPU below a tenth of a millisecond a second is the scheduler's noise.
    idle_zero = idle[1] < 0.1

    rows = [
        ("Start-up to first window mapped", f"{startup[0]:.1f} ms", f"{startup[1]:.1f} ms",
         f"{startup[1] / startup[0]:.2f} x", "at most 1.10 x", startup[1] <= 1.10 * startup[0]),
        ("Peak resident memory (VmHWM)", f"{memory[0]:.1f} MiB", f"{memory[1]:.1f} MiB",
         f"{memory[1] - memory[0]:+.1f} MiB", "at most +6 MiB", memory[1] - memory[0] <= 6),
        ("CPU, main window idle", f"{idle[0]:.2f} ms/s", f"{idle[1]:.2f} ms/s",
         "zero" if idle_zero else f"{idle[1]:.2f} ms/s", "zero, as the floor", idle_zero),
        ("CPU, ball moving (process + X server)", f"{ball[0]:.1f} ms/s", f"{ball[1]:.1f} ms/s",
         f"{ball[1] / ball[0]:.2f} x", "at most 1.25 x", ball[1] <= 1.25 * ball[0]),
    ]
    def spread(values, unit="ms"):
        return (f"{statistics.median(values):.2f} / {feel.percentile(values, 90):.2f} / "
                f"{max(values):.2f} {unit}")

    for condition in ("idle", "loaded"):
        game, floor = feeling[condition]["latency"]
        target = "median and p90 no worse than the floor"
        met = (statistics.median(game) <= statistics.median(floor) and
               feel.percentile(game, 90) <= feel.percentile(floor, 90))
        if condition == "loaded":
            target += "; p90 at most 16.7 ms"
            met = met and feel.percentile(game, 90) <= 16.7
        rows.append((f"Click to changed pixel, {condition} (median / p90 / max)", spread(floor),
                     spread(game), f"{statistics.median(game) / statistics.median(floor):.2f} x",
                     target, met))
    for condition in ("idle", "loaded"):
        lengths = [ms / 1000 for ms in feeling[condition]["clock"]]
        rows.append((f"Game length, {condition} ({len(lengths)} games: min / max)", "-",
                     f"{min(lengths):.3f} / {max(lengths):.3f} s",
                     f"{max(abs(s - 20) for s in lengths) * 1000:.0f} ms off at most",
                     "20 s +- 20 ms", all(abs(s - 20) <= 0.020 for s in lengths)))
    for condition in ("idle", "loaded"):
        game, floor = feeling[condition]["pacing"]

        def pace(values):
            return f"{feel.percentile(values, 50):.0f} / {feel.percentile(values, 95):.0f} ms"
        idle_target = condition == "idle"
        rows.append((f"Ball repaint interval, {condition} (p50 / p95)", pace(floor), pace(game),
                     f"{feel.percentile(game, 95) / feel.percentile(floor, 95):.2f} x",
                     "p95 at most 20 ms" if idle_target else "none, shown",
                     feel.percentile(game, 95) <= 20 if idle_target else None))
    return rows


def write_report(report, rounds, rows, feeling):
    os.makedirs(os.path.dirname(report) or ".", exist_ok=True)
    plot_path = os.path.join(os.path.dirname(report) or ".", "benchmark-latency.png")
    feel.plot(feeling, plot_path)

    table = ["| Measure | Floor | Klovo | Klovo to floor | Target | Met |",
             "|---|---|---|---|---|---|"]
    for name, floor_value, game_value, ratio, target, met in rows:
        table.append(f"| {name} | {floor_value} | {game_value} | {ratio} | {target} | "
                     f"{'-' if met is None else 'yes' if met else 'NO'} |")
    print("\n".join(table))

    today = datetime.date.today().isoformat()
    lines = [
        "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->",
        "<!-- SPDX-FileCopyrightText: 2026 The Klovo developers -->",
        "",
        "# Benchmarks",
        "",
        "`make bench` builds the game in Release with two floor programs from `bench/`:",
        "the smallest Qt Widgets program with the main window's size, a menu bar, three",
        "buttons and two labels (`klovo_floor`), and its twin that moves a 49 x 48",
        "picture on a 16 ms timer (`klovo_floor_animated`). It runs them under a",
        "private Xvfb, alternating, and writes this page. Medians of "
        f"{rounds} runs of each, {today}.",
        "",
        *table,
        "",
        "- Start-up: from exec to the X server's MapNotify for the first top-level",
        "  window (`bench/mapwatch.cpp` selects SubstructureNotify on the root window",
        "  before it starts the program).",
        f"- Memory: VmHWM of /proc/PID/status {SETTLE_S:g} s after the window is mapped.",
        f"- Idle CPU: CPU time of all the process's threads over {IDLE_S:g} s with the",
        "  main window open and no input.",
        f"- Ball CPU: CPU time of the process and of Xvfb over {BALL_S:g} s while the",
        "  ball moves; the game is put into the ball game by a real click on",
        "  \"GAME 3\" (XTest through xdotool), the animated floor animates from its start.",
        "",
        "- Click to changed pixel: a real click (XTest) on the wall in GAME 1, and on the",
        "  floor's \"GAME 1\" button, which counts its clicks in its second label; the",
        "  time from the click to the first changed pixel of the label it changes (the",
        "  wall's count, the floor's count), watched by reading the label's pixels back",
        f"  (XGetImage) as fast as the server answers. {feel.CLICKS_PER_GAME} clicks in each "
        f"of {feel.LATENCY_GAMES} games,",
        "  and as many on the floor, each a few pixels from the last so that none is a",
        "  double-click.",
        "- Game length: from the MapNotify of a game window to its UnmapNotify, with no",
        "  click in it: GAME 1, GAME 2 and GAME 3 in turn.",
        "- Ball repaint interval: the X server's time stamps (1 ms steps) of the XDamage",
        "  reports inside the ball's field over "
        f"{feel.PACING_S:g} s of GAME 3 and of the animated floor;",
        f"  reports less than {feel.SAME_FRAME_MS} ms apart are one frame.",
        "- Idle and loaded: the feel's figures are taken twice, the second time with one",
        "  busy loop on every logical core, started and stopped by the benchmark.",
        "",
        "![Click to changed pixel: Klovo and the floor, idle and loaded]"
        "(benchmark-latency.png)",
        "",
        "Start-up times scatter by several milliseconds from run to run on a busy",
        "machine; the ratios compare runs taken side by side in the same session.",
        "",
        "## Machine",
        "",
        *(f"- {line}" for line in machine()),
        "",
    ]
    with open(report, "w") as out:
        out.write("\n".join(lines))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    build, report = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 11
    still, moving, feeling = measure_all(build, rounds)
    write_report(report, rounds, rows_of(still, moving, feeling), feeling)
    return 0


if __name__ == "__main__":
    sys.exit(main())
