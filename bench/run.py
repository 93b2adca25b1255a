#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Measures the game against the toolkit's floor under a private X server.

usage: run.py BUILD_DIR REPORT.md [--rounds N] [--startup-rounds N]

It writes REPORT.md and the latency histogram beside it, and exits 1, naming
the rows, when a target is missed. Rounds alternate the floor and the game,
each first in every other round, and measure:
  start-up  from exec to the first top-level window mapped (the server's
            MapNotify, seen by klovo_mapwatch), in rounds of their own;
  memory    peak resident set (VmHWM) a second after the window is mapped;
  idle CPU  CPU time per second of the process over the next seconds, with no
            input (the main window runs no timer);
  ball CPU  CPU time per second of the process and of the X server while the
            ball moves: the game after a real click on "GAME 3" (XTest, through
            xdotool), the animated floor from its start.
Then, idle and with every core busy, the feel of bench/feel.py: click to
changed pixel, the length of a game, the ball's pacing. The report gives the
medians with their spread, the ratios to the floor (for start-up and ball CPU
the median of each round's own ratio, so that a drift in the machine's load
cancels out), the machine's load while each row was measured, the targets,
and a latency histogram.
"""

import argparse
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
ROUNDS = 11
STARTUP_ROUNDS = 40
STARTUP_TARGET = 1.05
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


def busy_and_total_ticks():
    """The ticks of all cores since boot: (busy, total), from /proc/stat."""
    with open("/proc/stat") as stat:
        fields = [int(value) for value in stat.readline().split()[1:]]
    idle = fields[3] + (fields[4] if len(fields) > 4 else 0)  # idle and iowait
    total = sum(fields[:8])  # guest time is counted in user time already
    return total - idle, total


def load_average():
    with open("/proc/loadavg") as loadavg:
        return float(loadavg.read().split()[0])


class LoadWatch:
    """The machine's load while one part of the benchmark runs: the 1-minute load
    average, sampled at each round, and the share of all cores that were busy
    over the whole part, the benchmark's own programs included."""

    def __init__(self):
        self.averages = [load_average()]
        self.start = busy_and_total_ticks()
        self.end = None

    def sample(self):
        self.averages.append(load_average())

    def stop(self):
        self.sample()
        self.end = busy_and_total_ticks()
        return self

    def busy_share(self):
        busy = self.end[0] - self.start[0]
        total = self.end[1] - self.start[1]
        return busy / total if total > 0 else 0.0

    def text(self):
        low, high = min(self.averages), max(self.averages)
        average = f"{low:.1f}" if f"{low:.1f}" == f"{high:.1f}" else f"{low:.1f}-{high:.1f}"
        return f"{average}, {self.busy_share():.0%} busy"


class MappedRun:
    """One run of a program under klovo_mapwatch, which reports the first map."""

    def __init__(self, watch, program, env):
        self.env = env
        self.watcher = subprocess.Popen([watch, program], stdout=subprocess.PIPE, env=env)
        line = self.watcher.stdout.readline().decode().split()
        if len(line) != 4:
            self.watcher.kill()
            raise RuntimeError(f"{program}: no window was mapped")
        self.pid = int(line[0])
        self.window = line[1]
        self.startup_ms = float(line[2])
        self.startup_cpu_ms = float(line[3])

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


def measure_startup(watch, program, env):
    run = MappedRun(watch, program, env)
    run.stop()
    return {"startup": run.startup_ms, "cpu": run.startup_cpu_ms}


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


def alternating(runs, rounds, phase, load):
    """Each of runs (name: measure) once a round, each first in every other round,
    so that neither gains from a drift in the machine's load or from what ran
    just before it: {name: [one result a round]}."""
    results = {name: [] for name in runs}
    for number in range(rounds):
        order = list(runs)
        if number % 2:
            order.reverse()
        for name in order:
            results[name].append(runs[name]())
            time.sleep(PAUSE_S)
        load.sample()
        print(f"{phase}: round {number + 1} of {rounds} done", file=sys.stderr)
    return results


def measure_all(build, rounds, startup_rounds):
    """Every part of the benchmark, each with the load it ran under:
    {part: (results, LoadWatch)} for start-up, still, ball, and the feel's
    conditions, idle and loaded."""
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
    parts = {
        "startup": (startup_rounds, {
            "floor": lambda: measure_startup(watch, floor, env),
            "game": lambda: measure_startup(watch, game, env),
        }),
        "still": (rounds, {
            "floor": lambda: measure_still(watch, floor, env),
            "game": lambda: measure_still(watch, game, env),
        }),
        "ball": (rounds, {
            "animated": lambda: measure_animated(watch, animated, env, xserver.process.pid),
            "game": lambda: measure_ball_game(watch, game, env, xserver.process.pid, layout),
        }),
    }
    measured = {}
    try:
        for part, (count, runs) in parts.items():
            load = LoadWatch()
            measured[part] = (alternating(runs, count, part, load), load.stop())
        for condition in feel.CONDITIONS:
            load = LoadWatch()
            measured[condition] = (feel.measure(build, env, condition), load.stop())
    finally:
        xserver.stop()
        remove_runtime(runtime)
    return measured


def spread(values, unit, digits=1):
    """median; min-max, the quartiles between"""
    low, middle, high = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
    return (f"{middle:.{digits}f} {unit} ({min(values):.{digits}f} / {low:.{digits}f} - "
            f"{high:.{digits}f} / {max(values):.{digits}f})")


def paired_ratio(game, floor):
    """Each round's own ratio: (median, first quartile, third quartile)."""
    ratios = [g / f for g, f in zip(game, floor)]
    low, middle, high = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else ratios * 3
    return middle, low, high


def rows_of(measured):
    """The report's table: (measure, floor, Klovo, ratio, target, met or None, load)."""
    startup, startup_load = measured["startup"]
    still, still_load = measured["still"]
    ball, ball_load = measured["ball"]

    def of(results, kind, key):
        return [run[key] for run in results[kind]]

    memory = [kib / 1024 for kib in of(still, "floor", "memory")], \
        [kib / 1024 for kib in of(still, "game", "memory")]
    memory_over = statistics.median(memory[1]) - statistics.median(memory[0])
    idle = of(still, "floor", "idle"), of(still, "game", "idle")
    # Idle CPU below a tenth of a millisecond a second is the scheduler's noise.
    idle_zero = statistics.median(idle[1]) < 0.1
    moving = of(ball, "animated", "ball"), of(ball, "game", "ball")
    wall = of(startup, "floor", "startup"), of(startup, "game", "startup")
    cpu = of(startup, "floor", "cpu"), of(startup, "game", "cpu")
    startup_ratio = paired_ratio(wall[1], wall[0])
    cpu_ratio = paired_ratio(cpu[1], cpu[0])
    ball_ratio = paired_ratio(moving[1], moving[0])

    def ratio_text(ratio):
        return f"{ratio[0]:.2f} x ({ratio[1]:.2f} - {ratio[2]:.2f})"

    rows = [
        ("Start-up to first window mapped", spread(wall[0], "ms"), spread(wall[1], "ms"),
         ratio_text(startup_ratio), f"at most {STARTUP_TARGET:.2f} x",
         startup_ratio[0] <= STARTUP_TARGET, startup_load.text()),
        ("Start-up CPU time to first window mapped (all threads)", spread(cpu[0], "ms"),
         spread(cpu[1], "ms"), ratio_text(cpu_ratio), f"at most {STARTUP_TARGET:.2f} x",
         cpu_ratio[0] <= STARTUP_TARGET, startup_load.text()),
        ("Peak resident memory (VmHWM)", spread(memory[0], "MiB"), spread(memory[1], "MiB"),
         f"{memory_over:+.1f} MiB", "at most +6 MiB", memory_over <= 6, still_load.text()),
        ("CPU, main window idle", spread(idle[0], "ms/s", 2), spread(idle[1], "ms/s", 2),
         "zero" if idle_zero else f"{statistics.median(idle[1]):.2f} ms/s",
         "zero, as the floor", idle_zero, still_load.text()),
        ("CPU, ball moving (process + X server)", spread(moving[0], "ms/s"),
         spread(moving[1], "ms/s"), ratio_text(ball_ratio), "at most 1.25 x",
         ball_ratio[0] <= 1.25, ball_load.text()),
    ]
    # The feel's rows by measure, each under every condition in turn.
    feel_rows = [feel.rows_of(condition, *measured[condition]) for condition in feel.CONDITIONS]
    for same_measure in zip(*feel_rows):
        rows += [row for row in same_measure if row is not None]
    return rows


def missed(rows):
    """The names of the rows whose target was missed."""
    return [row[0] for row in rows if row[5] is False]


def write_report(report, rounds, startup_rounds, rows, measured):
    os.makedirs(os.path.dirname(report) or ".", exist_ok=True)
    plot_path = os.path.join(os.path.dirname(report) or ".", "benchmark-latency.png")
    feel.plot({condition: measured[condition][0] for condition in feel.CONDITIONS}, plot_path)

    table = ["| Measure | Floor | Klovo | Klovo to floor | Target | Met | Load |",
             "|---|---|---|---|---|---|---|"]
    for name, floor_value, game_value, ratio, target, met, load in rows:
        table.append(f"| {name} | {floor_value} | {game_value} | {ratio} | {target} | "
                     f"{'-' if met is None else 'yes' if met else 'NO'} | {load} |")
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
        "buttons, two labels and a picture that counts the clicks on it (`klovo_floor`),",
        "and its twin that moves a 49 x 48 picture on a 16 ms timer",
        "(`klovo_floor_animated`). It runs them under a",
        f"private Xvfb, alternating, on {today}: {startup_rounds} rounds of start-up, "
        f"{rounds} of the",
        "other measures.",
        "",
        "## Running, reading and publishing it",
        "",
        "- `make bench` (about ten minutes) writes its report in its build folder,",
        "  `build-bench/benchmarks.md` with `build-bench/benchmark-latency.png`, prints",
        "  the table, and fails, naming the rows, when a target is missed. It starts its",
        "  own X server; nothing else of the machine's desktop is used. Other work on the",
        "  machine blurs the figures: the Load column says how busy it was.",
        "- `make bench-publish` copies the last report into `docs/` (this page), to be",
        "  committed with the change it measured.",
        "- Each figure is the median, then in brackets the least, the quartiles and the",
        "  greatest value (`median (min / q1 - q3 / max)`). The ratios of start-up and",
        "  of ball CPU are the medians of each round's own ratio, with their quartiles:",
        "  the two programs of a round ran side by side, so that a change in the",
        "  machine's load between rounds cancels out where a ratio of two medians would",
        "  carry it. Memory compares the medians.",
        "- Load: the 1-minute load average over the rounds of that row (least - greatest)",
        "  and the share of all cores busy meanwhile, the benchmark's own programs",
        "  included.",
        "",
        "## Figures",
        "",
        *table,
        "",
        "- Start-up: from exec to the X server's MapNotify for the first top-level",
        "  window (`bench/mapwatch.cpp` selects SubstructureNotify on the root window",
        "  before it starts the program); each program ends as soon as it is mapped.",
        "  Its CPU time is that of all the program's threads until the map (schedstat),",
        "  which waiting for a busy machine's cores hardly changes: where the wall time",
        "  scatters, it says what the start-up costs.",
        f"- Memory: VmHWM of /proc/PID/status {SETTLE_S:g} s after the window is mapped.",
        f"- Idle CPU: CPU time of all the process's threads over {IDLE_S:g} s with the",
        "  main window open and no input.",
        f"- Ball CPU: CPU time of the process and of Xvfb over {BALL_S:g} s while the",
        "  ball moves; the game is put into the ball game by a real click on",
        "  \"GAME 3\" (XTest through xdotool), the animated floor animates from its start.",
        "",
        "- Click to changed pixel: a real click (XTest) on the wall in GAME 1, and on the",
        "  floor's picture, which counts its clicks in its second label; the time from",
        "  the click to the first changed pixel on the screen of the label it changes",
        "  (the wall's count, the floor's count), watched by reading the screen back",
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
        "- mutter and KWin: click to changed pixel and the ball's repaints again, idle,",
        "  under each window manager compositing the screen (KWin on OpenGL, here the",
        "  software renderer). The changed pixel is read from the screen, so that under",
        "  a compositor it counts the compositor's frame, as the player sees it.",
        "  Compositing shows why the floor's click target is a picture and not a button:",
        "  a button draws itself as pressed at once, the compositor starts a frame for",
        "  that, and the count, drawn on the release, waits for its next frame (19 ms",
        "  under mutter, against 1.5 ms for a picture); the game's wall draws nothing",
        "  when pressed, and so must the floor's. With a button as its target, the",
        "  floor took a compositor frame where the game took none.",
        "",
        "![Click to changed pixel: Klovo and the floor, idle, loaded and compositing]"
        "(benchmark-latency.png)",
        "",
        "## Machine",
        "",
        *(f"- {line}" for line in machine()),
        "",
    ]
    with open(report, "w") as out:
        out.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description="Measures the game against the toolkit's floor.")
    parser.add_argument("build", help="the build folder of `make bench`")
    parser.add_argument("report", help="the report to write; its histogram goes beside it")
    parser.add_argument("--rounds", type=int, default=ROUNDS,
                        help=f"rounds of memory, CPU and ball CPU (default {ROUNDS})")
    parser.add_argument("--startup-rounds", type=int, default=STARTUP_ROUNDS,
                        help=f"rounds of start-up (default {STARTUP_ROUNDS})")
    arguments = parser.parse_args()
    measured = measure_all(arguments.build, arguments.rounds, arguments.startup_rounds)
    rows = rows_of(measured)
    write_report(arguments.report, arguments.rounds, arguments.startup_rounds, rows, measured)
    print(f"bench: report written to {arguments.report}", file=sys.stderr)
    failed = missed(rows)
    for name in failed:
        print(f"bench: target missed: {name}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
