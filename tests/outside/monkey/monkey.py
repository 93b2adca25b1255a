#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Random input against the real program, out of process.

usage: monkey.py [--seconds S] [--seed N] [--hang-seconds S] [--no-rss-rule]
                 [--wm openbox|mutter|kwin] [--layout FILE] PROGRAM

Starts a private Xvfb with a window manager (openbox unless --wm says another,
started and waited for by the kit's windowmanager.py), runs PROGRAM on it and
drives it through XTest for S seconds (600 unless set): clicks, bursts of clicks
and pointer moves over every window of the program, keys (Return, Escape, F2,
Alt+F4, Tab, Space, letters) and the window manager's close requests. The
program is started again whenever it ends. Counted:
  exits     the program ended with status 0;
  crashes   it ended on a signal or with another status;
  reports   a sanitizer wrote a report (ASan, LSan, UBSan logs);
  hangs     it was alive with no window mapped for --hang-seconds (30 unless
            set), while the window manager hid none of its windows.
RSS is sampled twice a second. Every other run is a long one (four fifths of
the time, from 300 to 900 s), in which the monkey spares the input that would
end the program; its growth is measured after its first 180 s, and judged once a long
run has been watched for 300 s past that. The run passes with no crash, report
or hang and, unless --no-rss-rule, an RSS growth under 1 MiB per 10 minutes.
A failing run prints its seed. The seed fixes each random choice, but what the
input meets follows the wall clock (when windows come up, how long a run has
lasted), so a run again from the same seed comes close to the failing one without
repeating it exactly. Where the controls sit comes from the build's layout facts
(--layout, or layout.facts beside PROGRAM).
"""

import argparse
import collections
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import layoutfacts  # noqa: E402
from privatex import Xserver  # noqa: E402
from windowmanager import MANAGERS, Skipped, WindowManager  # noqa: E402
import presskey  # noqa: E402
from waiting import NotInTime, wait_for  # noqa: E402

try:
    from Xlib import X, display, error, protocol
    from Xlib.ext import xtest
except ImportError:
    sys.exit("monkey: python3-xlib is missing (make deps installs it)")

# The program's windows; the games' ("Klovo-Game1", ...) join them from the
# layout facts' GAME_COUNT once the monkey has read them.
WINDOW_TITLES = {"Klovo", "Klovo-High Scores", "Klovo-About", "KLOVO"}
LETTERS = "abcdefghijklmnopqrstuvwxyz"
SAMPLE_S = 0.5
# Every other run is a long one, in which the monkey spares the input that ends
# the program, so that its memory can be watched: allocations that come once per
# process (fonts, pictures, the windows loaded the first time, the name prompt
# the first time a match is won) and the heap's settling land in its first three
# minutes (a process watched for 9 minutes rose to 35.5 MiB by then and stayed
# within 0.6 MiB of it), and growth after that is a leak.
WARM_S = 180.0
# Growth is judged over at least this long past the warm-up: over a shorter
# window the noise of the heap (a few hundred KiB either way) would be
# extrapolated into a false trend.
JUDGED_SPAN_S = 300.0
LONG_RUN_S = (300.0, 900.0)  # at least, at most; four fifths of the monkey's time between
RSS_LIMIT_MIB_PER_10_MIN = 1.0
# Ending input, as rates per second of play: one request now and then, so that a
# run lives long enough to be played, as a player closes a window now and then.
CLOSE_PER_S = 0.05
ALT_F4_PER_S = 0.03
# New, and a walk through a menu by keyboard, as often: more often and no match
# would ever last to its end and the name prompt.
F2_PER_S = 0.02
MENU_PER_S = 0.05


def log(message):
    print(f"monkey: {message}", flush=True)


class Screen:
    """The monkey's own connection: window lookup, XTest input, close requests."""

    def __init__(self, name):
        self.display = display.Display(name)
        # Windows close under the monkey's hands; their errors are expected.
        self.display.set_error_handler(lambda *args: None)
        self.root = self.display.screen().root
        atom = self.display.intern_atom
        self.client_list = atom("_NET_CLIENT_LIST")
        self.wm_pid = atom("_NET_WM_PID")
        self.wm_selection = atom("WM_S0")
        self.wm_protocols = atom("WM_PROTOCOLS")
        self.wm_delete = atom("WM_DELETE_WINDOW")
        self.keycodes = {}
        # The last input sent, for a failure's report.
        self.sent = collections.deque(maxlen=20)

    def note(self, what):
        self.sent.append((time.monotonic(), what))

    def windows(self, pid):
        """(on screen, managed) windows of the process: the first with their
        client rectangles in root coordinates, as (window, title, x, y, w, h)."""
        shown = []
        managed = False
        try:
            listed = self.root.get_full_property(self.client_list, X.AnyPropertyType)
            clients = set(listed.value) if listed else set()
            candidates = [self.display.create_resource_object("window", w) for w in clients]
            # Pop-up menus and tooltips are the program's own unmanaged top levels.
            candidates += [w for w in self.root.query_tree().children if w.id not in clients]
        except error.XError:
            return shown, managed
        for window in candidates:
            try:
                owner = window.get_full_property(self.wm_pid, X.AnyPropertyType)
                if not owner or owner.value[0] != pid:
                    continue
                if window.id in clients:
                    managed = True
                attributes = window.get_attributes()
                if attributes.map_state != X.IsViewable:
                    continue
                geometry = window.get_geometry()
                # The client's own origin: under a window manager the frame's
                # position is not the client's.
                origin = window.translate_coords(self.root, 0, 0)
                title = window.get_wm_name() or ""
                if window.id in clients and title not in WINDOW_TITLES:
                    continue
                shown.append((window, title, -origin.x, -origin.y, geometry.width,
                              geometry.height))
            except (error.XError, AttributeError, TypeError):
                continue  # a window that went away between two requests
        return shown, managed

    def keycode(self, name):
        # The key's own keycode, as a keyboard sends it: no modifier comes along.
        if name not in self.keycodes:
            self.keycodes[name] = presskey.keycode(self.display, name)
        return self.keycodes[name]

    def move(self, x, y):
        self.note(f"move to {x},{y}")
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    def click(self, x, y):
        self.note(f"click at {x},{y}")
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def key(self, name, modifier=None):
        # Press and release go to the server together, to whichever window has the
        # focus: a window that closes on the press leaves no key held down.
        self.note(f"key {modifier + '+' if modifier else ''}{name}")
        codes = ([self.keycode(modifier)] if modifier else []) + [self.keycode(name)]
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def request_close(self, window):
        self.note(f"close request to window {window.id:#x} ({window.get_wm_name()})")
        event = protocol.event.ClientMessage(
            window=window, client_type=self.wm_protocols,
            data=(32, [self.wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=0)
        self.display.sync()


    def screen_managed(self):
        """Whether a window manager holds the screen (its WM_S0 selection)."""
        try:
            return self.display.get_selection_owner(self.wm_selection) != X.NONE
        except error.XError:
            return False

    def describe(self, pid):
        """Every top-level window of the process, shown or not, framed or not."""
        lines = []
        try:
            listed = self.root.get_full_property(self.client_list, X.AnyPropertyType)
            clients = set(listed.value) if listed else set()
            tops = self.root.query_tree().children
            windows = tops + [child for top in tops for child in top.query_tree().children]
        except error.XError as failure:
            return [f"the window tree could not be read: {failure}"]
        for window in windows:
            try:
                owner = window.get_full_property(self.wm_pid, X.AnyPropertyType)
                if not owner or owner.value[0] != pid:
                    continue
                state = {X.IsUnmapped: "unmapped", X.IsUnviewable: "unviewable",
                         X.IsViewable: "viewable"}[window.get_attributes().map_state]
                managed = "managed" if window.id in clients else "not managed"
                lines.append(f"window {window.id:#x} {window.get_wm_name()!r}: {state}, {managed}")
            except (error.XError, AttributeError, TypeError):
                continue
        return lines or ["no window of the process"]


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def describe(status):
    return f"signal {-status}" if status < 0 else f"status {status}"


def slope_kib_per_s(points):
    """Least-squares slope of (seconds, KiB) points, pooled over the runs."""
    if len(points) < 2:
        return None
    mean_t = sum(t for t, _ in points) / len(points)
    mean_r = sum(r for _, r in points) / len(points)
    spread = sum((t - mean_t) ** 2 for t, _ in points)
    if spread == 0:
        return None
    return sum((t - mean_t) * (r - mean_r) for t, r in points) / spread


class Monkey:
    def __init__(self, options, work, screen, env):
        self.options = options
        self.work = work
        self.screen = screen
        self.env = env
        self.random = random.Random(options.seed)
        self.layout = (layoutfacts.read(options.layout) if options.layout
                       else layoutfacts.beside(options.program))
        WINDOW_TITLES.update(f"Klovo-Game{game}"
                             for game in range(1, self.layout["GAME_COUNT"][0] + 1))
        self.counts = {"runs": 0, "exits": 0, "crashes": 0, "reports": 0, "hangs": 0}
        self.actions = {"move": 0, "click": 0, "burst": 0, "key": 0, "close": 0, "pause": 0}
        self.peaks = []
        self.warm = []  # (seconds since warm, KiB above the warm value)
        self.failures = []
        self.process = None
        self.long_run_s = min(LONG_RUN_S[1], max(LONG_RUN_S[0], options.seconds * 0.8))
        self.openings = {}
        self.on_screen = set()

    # The program's runs.

    def start(self):
        self.counts["runs"] += 1
        number = self.counts["runs"]
        self.run_log = os.path.join(self.work, f"run-{number}.log")
        self.process = subprocess.Popen([self.options.program], env=self.env,
                                        stdout=subprocess.DEVNULL,
                                        stderr=open(self.run_log, "w"))
        self.started = time.monotonic()
        self.on_screen = set()
        self.last_window = self.started
        self.peak = 0
        self.warm_rss = None
        # Long runs are the odd ones, the first among them, and only where the time
        # allows one to be judged.
        self.long_run = number % 2 == 1 and self.options.seconds >= WARM_S + JUDGED_SPAN_S
        self.warmed = False

    def reports(self):
        return sorted(name for name in os.listdir(self.work)
                      if name.startswith(("asan.", "ubsan.")) and
                      os.path.getsize(os.path.join(self.work, name)) > 0)

    def fail(self, what, report=None):
        self.failures.append(what)
        log(f"run {self.counts['runs']}: {what}")
        for path in filter(None, (report, self.run_log)):
            with open(path, errors="replace") as text:
                lines = text.read().splitlines()[-40:]
            for line in lines:
                print(f"  | {line}", flush=True)

    def ended(self, status):
        self.peaks.append(self.peak)
        found = [name for name in self.reports() if name not in self.seen_reports]
        if found:
            self.counts["reports"] += len(found)
            self.seen_reports.update(found)
            self.fail(f"sanitizer report ({describe(status)})", os.path.join(self.work, found[0]))
        elif status == 0:
            self.counts["exits"] += 1
        else:
            self.counts["crashes"] += 1
            self.fail(f"crash: the program ended with {describe(status)}")
        self.process = None

    def stop(self):
        if self.process is None:
            return
        self.process.kill()
        self.process.wait()
        self.peaks.append(self.peak)
        self.process = None

    def sample(self, now):
        rss = rss_kib(self.process.pid)
        if rss is None:
            return
        self.peak = max(self.peak, rss)
        age = now - self.started
        if self.long_run and age >= WARM_S:
            if self.warm_rss is None:
                self.warm_rss = (age, rss)
            self.warm.append((age - self.warm_rss[0], rss - self.warm_rss[1]))

    def watch(self, now):
        shown, managed = self.screen.windows(self.process.pid)
        titles = {target[1] for target in shown if target[1] in WINDOW_TITLES}
        for title in titles - self.on_screen:
            self.openings[title] = self.openings.get(title, 0) + 1
        self.on_screen = titles
        if shown or managed:
            self.last_window = now
        elif now - self.last_window >= self.options.hang_seconds:
            self.counts["hangs"] += 1
            self.fail(f"hang: alive with no window for {now - self.last_window:.0f} s")
            for line in self.screen.describe(self.process.pid):
                print(f"  | {line}", flush=True)
            for when, what in self.screen.sent:
                print(f"  | {when - now:+.1f} s: {what}", flush=True)
            self.stop()
            return []
        self.sample(now)
        return shown

    # The input.

    def point(self, target, margin=0):
        _, _, x, y, width, height = target
        return (x + self.random.randrange(margin, max(margin + 1, width - margin)),
                y + self.random.randrange(margin, max(margin + 1, height - margin)))

    def warm_up(self, shown):
        """Opens About and the high-score table once, through their menus."""
        titles = {target[1] for target in shown}
        if titles != {"Klovo"}:
            return
        self.warmed = True
        for keys in ((("h", "Alt_L"), ("a", None)), (("f", "Alt_L"), ("Down", None),
                                                     ("Return", None))):
            for name, modifier in keys:
                self.screen.key(name, modifier)
                time.sleep(0.2)
            time.sleep(0.3)
            for target in self.screen.windows(self.process.pid)[0]:
                if target[1] in ("Klovo-About", "Klovo-High Scores"):
                    self.screen.request_close(target[0])
            time.sleep(0.5)  # the focus goes back to the main window

    def spared(self, shown, target, kind, point=None):
        """Whether a long run spares this input, which could end the program."""
        if not self.long_run:
            return False
        popups = any(t[1] not in WINDOW_TITLES for t in shown)
        if kind == "close":
            return target[1] == "Klovo"
        if kind == "key":
            # Keys go to the focus, which may rest on the main window's "Exit"
            # whichever window is the target; an open menu takes letters and Return.
            return popups or any(t[1] == "Klovo" for t in shown)
        if target[1] not in WINDOW_TITLES:
            return True  # the menus hold "Exit"
        if target[1] == "Klovo" and point is not None:
            left, top, width, height = self.layout["EXIT"]
            x = point[0] - target[2] - left
            y = point[1] - target[3] - (target[5] - self.layout["MAIN_CLIENT"][1]) - top
            return -8 <= x < width + 8 and -8 <= y < height + 8
        return False

    def menu(self):
        """Opens File or Help by keyboard, walks down it and takes an item or not."""
        self.actions["key"] += 1
        menu = self.random.choice("fh")
        # File: New, High Score, Exit; a long run never walks as far as Exit.
        downs = self.random.randint(0, 1 if self.long_run else 3) if menu == "f" else 0
        self.screen.key(menu, "Alt_L")
        for _ in range(downs):
            time.sleep(0.05)
            self.screen.key("Down")
        time.sleep(0.05)
        self.screen.key(self.random.choice(["Return", "Return", "Escape"]))

    def act(self, shown, elapsed):
        pick = self.random.random
        now = time.monotonic()
        if self.long_run and now - self.started >= self.long_run_s:
            self.long_run = False  # from here on, any input may end it
        if self.long_run and not self.warmed:
            self.warm_up(shown)
            return
        if pick() < (CLOSE_PER_S * elapsed):
            managed = [target for target in shown if target[1] in WINDOW_TITLES]
            if managed:
                target = self.random.choice(managed)
                if not self.spared(shown, target, "close"):
                    self.actions["close"] += 1
                    self.screen.request_close(target[0])
            return
        if pick() < (ALT_F4_PER_S * elapsed):
            if not self.long_run:
                self.actions["key"] += 1
                self.screen.key("F4", "Alt_L")
            return
        if pick() < (F2_PER_S * elapsed):
            self.actions["key"] += 1
            self.screen.key("F2")
            return
        if pick() < (MENU_PER_S * elapsed):
            self.menu()
            return
        target = self.random.choice(shown)
        kind = self.random.choices(["move", "click", "burst", "key", "pause"],
                                   weights=[20, 40, 6, 30, 4])[0]
        self.actions[kind] += 1
        if kind == "move":
            for _ in range(self.random.randint(1, 6)):
                self.screen.move(*self.point(target))
        elif kind == "click":
            point = self.point(target)
            if not self.spared(shown, target, "click", point):
                self.screen.click(*point)
        elif kind == "burst":
            # Quick clicks a few pixels apart, so that they are clicks and not
            # double-clicks: enough of them win a game before its clock runs out.
            _, title, x, y, width, height = target
            if title.startswith("Klovo-Game"):
                # The middle of a game window, where its game is played.
                menu = height - self.layout["GAME_CLIENT"][1]
                area = (x + width // 6, y + menu + 48, width * 2 // 3, 170)
                count = self.random.randint(20, 30)
            else:
                area = (x + self.random.randrange(max(1, width // 2)),
                        y + self.random.randrange(max(1, height // 2)), width // 3, height // 3)
                count = self.random.randint(5, 30)
            last = (-100, -100)
            for _ in range(count):
                point = (area[0] + self.random.randrange(max(1, area[2])),
                         area[1] + self.random.randrange(max(1, area[3])))
                if abs(point[0] - last[0]) < 8 and abs(point[1] - last[1]) < 8:
                    point = (point[0] + 9, point[1])
                last = point
                if not self.spared(shown, target, "click", point):
                    self.screen.click(*point)
                time.sleep(self.random.uniform(0.005, 0.03))
        elif kind == "key":
            name = self.random.choices(
                ["Return", "Escape", "Tab", "space", "letter"],
                weights=[4, 3, 4, 4, 8])[0]
            if name == "letter":
                name = self.random.choice(LETTERS)
            # After a game the main window's focus may rest on "Exit", where
            # Space and Return end the program; mostly spare it, so that runs
            # live long enough for their memory to be watched.
            if name in ("space", "Return") and target[1] == "Klovo" and pick() < 0.8:
                name = "Tab"
            if self.spared(shown, target, "key") and name not in ("Tab", "Escape"):
                name = "Tab"
            self.screen.key(name, "Shift_L" if name == "Tab" and pick() < 0.3 else None)
        else:
            time.sleep(self.random.uniform(0.2, 1.5))

    def run(self):
        self.seen_reports = set(self.reports())
        end = time.monotonic() + self.options.seconds
        shown = []
        next_watch = 0.0
        last_action = time.monotonic()
        while True:
            now = time.monotonic()
            if now >= end:
                break
            if self.process is None:
                self.start()
                shown = []
            status = self.process.poll()
            if status is not None:
                self.ended(status)
                time.sleep(0.2)
                continue
            if now >= next_watch:
                shown = self.watch(now)
                next_watch = now + SAMPLE_S
                if self.process is None:
                    continue
            if not shown:
                time.sleep(0.05)
                next_watch = 0.0
                continue
            elapsed = now - last_action
            last_action = now
            self.act(shown, elapsed)
            # The window list is refreshed before the next input when this one
            # may have changed which windows are open.
            next_watch = min(next_watch, now + 0.1)
            time.sleep(self.random.uniform(0.0, 0.04))
        self.stop()

    def summary(self):
        counts = self.counts
        log(f"{counts['runs']} runs in {self.options.seconds:g} s: {counts['exits']} exits "
            f"with status 0, {counts['crashes']} crashes, {counts['reports']} sanitizer "
            f"reports, {counts['hangs']} hangs")
        log("input: " + ", ".join(f"{n} {kind}" for kind, n in self.actions.items()))
        log("windows opened: " + ", ".join(
            f'"{title}" {self.openings.get(title, 0)}' for title in sorted(WINDOW_TITLES)))
        peaks = sorted(peak for peak in self.peaks if peak)
        if peaks:
            log(f"RSS peak per run: min {peaks[0] / 1024:.1f} MiB, median "
                f"{peaks[len(peaks) // 2] / 1024:.1f} MiB, max {peaks[-1] / 1024:.1f} MiB")
        slope = slope_kib_per_s(self.warm)
        growth = None if slope is None else slope * 600 / 1024
        span = max((t for t, _ in self.warm), default=0.0)
        if growth is None:
            log(f"RSS growth: no long run lived past {WARM_S:g} s")
        else:
            log(f"RSS growth in the long runs after {WARM_S:g} s: {growth:+.2f} MiB per 10 "
                f"minutes ({len(self.warm)} samples over {span:.0f} s at most)")
        passed = not self.failures
        if self.options.rss_rule:
            if growth is None or span < JUDGED_SPAN_S:
                log(f"RSS rule: not judged: the long runs lasted {span:.0f} s past their "
                    f"warm-up, {JUDGED_SPAN_S:g} s are needed")
            elif growth >= RSS_LIMIT_MIB_PER_10_MIN:
                passed = False
                log(f"RSS rule: growth of {growth:.2f} MiB per 10 minutes, the limit is "
                    f"{RSS_LIMIT_MIB_PER_10_MIN:g}")
        log(f"{'PASS' if passed else 'FAIL'} (seed {self.options.seed})")
        return passed


# What a window manager writes when its own X connection breaks, and whose
# fault that is: it then ends itself, whatever the program on the display did.
CONNECTION_LOST = {"kwin": ("The X11 connection broke", "KWin")}


def lost_connection(manager):
    """Why the window manager ended, where it was its own X connection; else None."""
    if manager.name not in CONNECTION_LOST:
        return None
    words, owner = CONNECTION_LOST[manager.name]
    try:
        with open(manager.log_path, errors="replace") as written:
            line = next((line.strip() for line in written if words in line), None)
    except OSError:
        return None
    if line is None:
        return None
    return (f"{MANAGERS[manager.name][0]} lost its X connection during the run "
            f"({owner}'s fault, not Klovo's): {line}")


def main():
    parser = argparse.ArgumentParser(description="Random input against the real program.")
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=600)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--hang-seconds", type=float, default=30)
    parser.add_argument("--no-rss-rule", dest="rss_rule", action="store_false")
    parser.add_argument("--wm", default="openbox", choices=sorted(MANAGERS),
                        help="the window manager (openbox unless set)")
    parser.add_argument("--layout", help="the build's layout facts (layout.facts beside PROGRAM "
                        "unless set)")
    options = parser.parse_args()
    if options.seed is None:
        options.seed = int.from_bytes(os.urandom(4), "little")
    options.program = os.path.abspath(options.program)
    if not shutil.which("Xvfb"):
        sys.exit("monkey: Xvfb is missing (make deps installs it)")
    log(f"seed {options.seed}, {options.seconds:g} s against {options.program}")

    work = tempfile.mkdtemp(prefix="klovo-monkey-")
    xserver = Xserver(log_path=os.path.join(work, "xvfb.log"))
    env = {key: value for key, value in os.environ.items()
           if not key.startswith("QT_") and key not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
    home = os.path.join(work, "home")
    os.makedirs(home)
    # A home of its own: the program reads no one's settings.
    env.update({"DISPLAY": xserver.display, "HOME": home, "XDG_RUNTIME_DIR": home,
                "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"), "QT_QPA_PLATFORM": "xcb"})
    for name, prefix in (("ASAN_OPTIONS", "asan"), ("UBSAN_OPTIONS", "ubsan")):
        settings = [env[name]] if env.get(name) else []
        env[name] = ":".join(settings + [f"log_path={os.path.join(work, prefix)}"])
    passed = False
    manager = None
    try:
        try:
            manager = WindowManager(options.wm, xserver.display, env,
                                    os.path.join(work, f"{options.wm}.log"))
        except Skipped as reason:
            print(f"SKIPPED: {reason}", flush=True)
            shutil.rmtree(work, ignore_errors=True)
            return 77
        screen = Screen(xserver.display)
        monkey = Monkey(options, work, screen, env)
        try:
            monkey.run()
        finally:
            monkey.stop()
        # A window manager that has ended, or is ending on a lost connection: the
        # rest of its session ends before its log is read for the verdict. The
        # services its bus started (kglobalaccel5) write to the same log and
        # outlive it; left until the X server went, they wrote their own lost
        # connections there after the verdict, as if the manager had.
        # One whose connection the server has closed lets go of the screen at once
        # and ends a moment later, once it has written why: that is waited for.
        released = manager.running() and not screen.screen_managed()
        if released:
            try:
                wait_for(f"the end of {options.wm}", lambda: not manager.running(), seconds=60)
            except NotInTime:
                pass
        ending = manager.ending()
        lost = lost_connection(manager)
        if ending or lost or released:
            manager.stop()
            lost = lost_connection(manager)
            what = (f"{options.wm} ended during the run ({ending})" if ending
                    else f"{options.wm} let go of the screen during the run")
            log(lost or what)
            if not lost:
                monkey.failures.append(what)
        passed = monkey.summary()
        if passed and lost:
            # Nothing of the program's own went wrong: the run proves nothing
            # either way, and says whose fault that is.
            print(f"SKIPPED: {lost}", flush=True)
            return 77
    finally:
        if manager:
            manager.stop()
        xserver.stop()
        if passed:
            shutil.rmtree(work, ignore_errors=True)
        elif os.path.isdir(work):
            log(f"logs kept in {work}")
    return 0 if passed else 1


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *args: sys.exit(1))
    sys.exit(main())
