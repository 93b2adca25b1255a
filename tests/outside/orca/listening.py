#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""What a player who listens hears: the real program under Orca, GNOME's screen reader.

    listening.py KLOVO

Run inside a D-Bus session of its own (dbus-run-session). Starts a private
Xvfb with openbox, a speech server that speaks nothing (silentspeech.py),
Debian's Orca (orcarun.py, mouse review on) and then the program, which turns
its accessibility on because a screen reader is running. Plays a match through
XTest as a player does and reads what Orca says from the "SPEECH OUTPUT" lines
of its debug log, waiting for each expected utterance with a deadline:

  start     the main window and the focused button;
  menus     Alt+F and Alt+H open their menus;
  pointing  the pointer resting on each button says its name (mouse review);
  results   after each game, that game's score and the total;
  end       at the match's end, "game over" and the total;
  boxes     a read-only box of the table reads its whole text;
  table     the table read whole as it opens: five places, names and scores;
  about     the About window read whole as it opens.

A check listed in EXPECTED fails without failing the run, its reason printed,
until the program meets it. Exits 0 when every other check holds, 1 naming what
does not, 77 when something the run needs is missing.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "kit"))
import layoutfacts  # noqa: E402
import presskey  # noqa: E402
from privatex import Xserver  # noqa: E402
from waiting import NotInTime, wait_for  # noqa: E402
from windowmanager import Skipped, WindowManager  # noqa: E402

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    from atspitree import application, nodes
    from Xlib import X, display as xdisplay, error as xerror
    from xpointer import Pointer
except (ImportError, ValueError) as missing:
    print(f"SKIPPED: a Python module is missing ({missing}): "
          "install python3-pyatspi and python3-xlib")
    sys.exit(77)

# Generous for a loaded 2-core machine: each is a deadline, never a wait.
DEADLINE_S = 40


def orca_version():
    """Orca's major version, from its package (0 where it cannot be read)."""
    try:
        with open("/usr/lib/python3/dist-packages/orca/orca_platform.py", encoding="utf-8") as f:
            found = re.search(r'^version\s*=\s*"(\d+)', f.read(), re.MULTILINE)
    except OSError:
        return 0
    return int(found.group(1)) if found else 0


# Checks that fail for a reason outside this program, with the reason.
EXPECTED = {}
if orca_version() >= 49:
    # Mouse review is on (its GSettings key reads true in Orca's log), but Orca 51
    # with at-spi2-core 2.62 watches the pointer through AT-SPI's own device and
    # never hears the XTest pointer move on Xvfb and openbox: not one mouse
    # review line in its log. Orca 43 and 48 hear it.
    EXPECTED["pointing"] = "Orca 49 and later hear no pointer moving here"
# The name typed at the prompt, key by key.
PLAYER, PLAYER_KEYS = "Ana", ("shift+a", "n", "a")
# The text between the quotes; the voice may follow them ("voice=system", a dict,
# which Orca 51 may carry on over the next lines).
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?=\s*(?:voice=\S+\s*)?(?:\{|ACSS|$))")


def log(message):
    print(f"listening: {message}", flush=True)


class Speech:
    """What Orca said, in order, read from its line-buffered debug log."""

    def __init__(self, path):
        self.path = path
        self.heard = []
        self._offset = 0
        self._partial = ""

    def read(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as debug:
                debug.seek(self._offset)
                chunk = debug.read()
                self._offset = debug.tell()
        except FileNotFoundError:
            return self.heard
        lines = (self._partial + chunk).split("\n")
        self._partial = lines.pop()
        for line in lines:
            found = SPOKEN.search(line)
            if found:
                self.heard.append(found.group(1))
        return self.heard

    def mark(self):
        return len(self.read())

    def since(self, mark):
        return " | ".join(self.read()[mark:])

    def wait(self, what, mark, *patterns, seconds=DEADLINE_S):
        """Waits until everything said since MARK holds every pattern (regular
        expressions, case-insensitive); NotInTime otherwise."""
        def all_heard():
            said = self.since(mark)
            return all(re.search(p, said, re.IGNORECASE) for p in patterns) and said
        try:
            return wait_for(what, all_heard, seconds, 0.05)
        except NotInTime as late:
            raise NotInTime(f"{late}; heard: {self.since(mark)!r}") from None


class Screen:
    """The run's own X connection: windows by title, the pointer and keys."""

    def __init__(self, name):
        self.display = xdisplay.Display(name)
        self.display.set_error_handler(lambda *args: None)
        self.root = self.display.screen().root
        self.client_list = self.display.intern_atom("_NET_CLIENT_LIST")
        self.pointer = Pointer(self.display)

    def window(self, title):
        """The viewable managed window titled TITLE, or None."""
        try:
            listed = self.root.get_full_property(self.client_list, X.AnyPropertyType)
            for wid in (listed.value if listed else []):
                window = self.display.create_resource_object("window", wid)
                if (window.get_wm_name() == title
                        and window.get_attributes().map_state == X.IsViewable):
                    return window
        except (xerror.XError, AttributeError, TypeError):
            pass
        return None

    def shown(self, title):
        return wait_for(f"the window {title!r}", lambda: self.window(title), DEADLINE_S)

    def gone(self, title):
        wait_for(f"the window {title!r} gone", lambda: self.window(title) is None, DEADLINE_S)

    def point(self, window, client_height, x, y):
        """Root coordinates of a point of the window's client area (below its menu bar)."""
        origin = window.translate_coords(self.root, 0, 0)
        height = window.get_geometry().height
        return -origin.x + x, -origin.y + height - client_height + y

    def key(self, name):
        presskey.press(self.display, name)


def labelled_by(app, caption):
    """The text a label named CAPTION is the label of (the total)."""
    for node in nodes(app):
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                if any(relation.get_target(k).get_name() == caption
                       for k in range(relation.get_n_targets())):
                    return node
    return None


def instruction(app):
    """GAME 1's instruction, whose name carries the count ("Click the wall 20 more times")."""
    for node in nodes(app):
        if (node.get_role() == Atspi.Role.LABEL
                and re.match(r"Click the wall \d+ more", node.get_name() or "")):
            return node
    return None


def hits_left(caption):
    try:
        count = re.match(r"Click the wall (\d+) more", caption.get_name() or "")
    except gi.repository.GLib.Error:
        return None
    return int(count.group(1)) if count else None


def focused_button(app):
    """The name of the push button with the focus in the active window (where a
    key goes), or None."""
    try:
        windows = [app.get_child_at_index(k) for k in range(app.get_child_count())]
        active = [w for w in windows if w and w.get_state_set().contains(Atspi.StateType.ACTIVE)]
    except gi.repository.GLib.Error:
        return None
    for window in active:
        for node in nodes(window):
            try:
                if (node.get_role() == Atspi.Role.PUSH_BUTTON
                        and node.get_state_set().contains(Atspi.StateType.FOCUSED)):
                    return node.get_name()
            except gi.repository.GLib.Error:
                continue
    return None


def menu_item(app, name):
    for node in nodes(app):
        if node.get_role() == Atspi.Role.MENU_ITEM and node.get_name() == name:
            return node
    return None


class Run:
    def __init__(self, klovo, work):
        self.klovo = klovo
        self.work = work
        self.faults = []
        self.expected = []
        self.processes = []
        self.layout = layoutfacts.beside(klovo)
        self.texts = layoutfacts.texts(layoutfacts.path_beside(klovo))

    def check(self, name, what, step):
        """Runs one check; a failure is a fault, or expected when EXPECTED names it."""
        try:
            step()
        except NotInTime as late:
            if name in EXPECTED:
                self.expected.append(f"{what}: {late} (expected: {EXPECTED[name]})")
                log(f"{what}: fails as expected ({EXPECTED[name]})")
            else:
                self.faults.append(f"{what}: {late}")
                log(f"FAULT: {what}: {late}")
            return False
        if name in EXPECTED:
            log(f"{what}: passes now; take '{name}' off EXPECTED")
        else:
            log(f"{what}: heard")
        return True

    def start(self, command, log_name, env, **options):
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                   stdout=open(os.path.join(self.work, log_name), "w"),
                                   stderr=subprocess.STDOUT, start_new_session=True, **options)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                    process.wait(timeout=10)
                except (ProcessLookupError, subprocess.TimeoutExpired):
                    try:
                        os.killpg(process.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                    process.wait()

    def environment(self, xserver):
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "run")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ)
        for variable in ("WAYLAND_DISPLAY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                         "QT_ACCESSIBILITY", "NO_AT_BRIDGE", "SESSION_MANAGER"):
            env.pop(variable, None)
        env.update({"DISPLAY": xserver.display, "HOME": home, "XDG_RUNTIME_DIR": runtime,
                    "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                    "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(runtime, "speech.sock"),
                    "QT_QPA_PLATFORM": "xcb", "GTK_A11Y": "atspi", "LANG": "C.UTF-8"})
        return env

    def mouse_review(self, env):
        """Orca's environment with mouse review on: Orca 43 and 48 take it from
        --enable, later ones only from their GSettings (here a key file of the
        run's own, not the user's dconf)."""
        settings = os.path.join(env["XDG_CONFIG_HOME"], "glib-2.0", "settings")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "keyfile"), "w", encoding="utf-8") as keyfile:
            keyfile.write("[org/gnome/orca/default/mouse-review]\nenabled=true\n")
        return {**env, "GSETTINGS_BACKEND": "keyfile"}

    def main(self):
        xserver = Xserver(log_path=os.path.join(self.work, "xvfb.log"))
        try:
            manager = WindowManager("openbox", xserver.display,
                                    log_path=os.path.join(self.work, "wm.log"))
        except Skipped as reason:
            xserver.stop()
            print(f"SKIPPED: {reason}")
            return 77
        try:
            env = self.environment(xserver)
            os.environ["DISPLAY"] = xserver.display
            # The accessibility bus and its registry are started by this session's
            # bus, in its environment: without the display the registry never
            # reports the pointer moving, and Orca's mouse review hears nothing.
            subprocess.run(["dbus-update-activation-environment", "DISPLAY=" + xserver.display],
                           check=True)
            return self.listen(env)
        finally:
            self.stop()
            manager.stop()
            xserver.stop()

    def listen(self, env):
        socket_path = env["SPEECHD_ADDRESS"].split(":", 1)[1]
        self.start(["/usr/bin/python3", os.path.join(here, "silentspeech.py"), socket_path],
                   "speech.log", env)
        wait_for("the silent speech server", lambda: os.path.exists(socket_path), DEADLINE_S)
        debug_file = os.path.join(self.work, "orca-debug.log")
        speech = Speech(debug_file)
        orca = self.start(["/usr/bin/python3", os.path.join(here, "orcarun.py"), debug_file,
                           "--enable", "mouse-review"], "orca.log", self.mouse_review(env))
        try:
            speech.wait("Orca's start", 0, r"Screen reader on")
        except NotInTime as late:
            if orca.poll() is not None:
                sys.exit(f"listening: Orca ended with status {orca.returncode}:\n"
                         + open(os.path.join(self.work, "orca.log")).read()[-3000:])
            sys.exit(f"listening: {late}")

        screen = Screen(env["DISPLAY"])
        pointer = screen.pointer
        mark = speech.mark()
        program = self.start([self.klovo], "klovo.log", env)
        app = wait_for("the program in the accessibility tree",
                       lambda: application(program.pid), DEADLINE_S, 0.1)
        main_window = screen.shown("Klovo")
        main_height = self.layout["MAIN_CLIENT"][1]
        self.check("start", "the main window and its first button",
                   lambda: speech.wait("the main window", mark, r"\bKlovo\b",
                                       r"GAME 1 (push )?button"))

        # The menus from the keyboard, each opened and closed again.
        for keys, menu, item in (("alt+f", "File", "New"), ("alt+h", "Help", "About")):
            mark = speech.mark()
            screen.key(keys)
            if self.check("menus", f"{keys} opening the {menu} menu",
                          lambda: speech.wait(f"the {menu} menu's {item}", mark,
                                              rf"\b{item}\b")):
                # Escape closes the menu onto its title in the bar, and again leaves
                # the bar for the main window, whose focused button reads again.
                mark = speech.mark()
                screen.key("Escape")
                speech.wait(f"the {menu} menu closed", mark, rf"\b{menu}\b|button")
                if not re.search(r"button", speech.since(mark)):
                    mark = speech.mark()
                    screen.key("Escape")
                    speech.wait("the menu bar left", mark, r"button")

        def centre(window, fact):
            x, y = self.layout[fact][:2]
            if len(self.layout[fact]) == 4:
                x, y = x + self.layout[fact][2] // 2, y + self.layout[fact][3] // 2
            return screen.point(window, main_height, x, y)

        # Pointing: each button in turn, from the empty top left corner. While it
        # is expected to fail, its first button is waited for a shorter time.
        pointing_s = 10 if "pointing" in EXPECTED else DEADLINE_S
        games = range(1, self.layout["GAME_COUNT"][0] + 1)
        buttons = [(f"GAME {k}", f"SELGAME{k}") for k in games]
        for name, fact in [*buttons, ("Exit", "EXIT")]:
            pointer.move(*screen.point(main_window, main_height, 4, 4))
            mark = speech.mark()
            pointer.move(*centre(main_window, fact))
            if not self.check("pointing", f"pointing at {name}",
                              lambda: speech.wait(f"{name} under the pointer", mark,
                                                  rf"\b{name}\b", seconds=pointing_s)):
                break
        pointer.move(*screen.point(main_window, main_height, 4, 4))

        def press_game(name):
            # As a listening player starts a game: its button heard with the focus,
            # then Space. With no click, Orca has no late pointer event to set its
            # focus by when a game given up at once is already gone.
            wait_for(f"{name} focused", lambda: focused_button(app) == name, DEADLINE_S)
            pressed = speech.mark()
            screen.key("space")
            return pressed

        # GAME 1, played: every hit it asks for on the wall, each waited for.
        mark = press_game("GAME 1")
        game = screen.shown("Klovo-Game1")
        # A player who listens starts once the game's window is announced.
        speech.wait("GAME 1's window", mark, r"Klovo-Game1")
        wall_x, wall_y = self.layout["WALL"]
        game_height = self.layout["GAME_CLIENT"][1]
        caption = wait_for("GAME 1's instruction", lambda: instruction(app), DEADLINE_S)
        hits = self.layout["HITS_TO_FINISH"][0]
        for hit in range(hits):
            # A little aside each time: a second click on the same spot is a double-click.
            pointer.click(*screen.point(game, game_height, wall_x - 40 + 4 * hit,
                                        wall_y - 10 + (hit % 2) * 6))
            if hit < hits - 1:
                # Counted, or the game over all the same (its clock ran out).
                wait_for(f"hit {hit + 1} counted",
                         lambda: (hits_left(caption) or hits) <= hits - 1 - hit
                         or screen.window("Klovo-Game1") is None, DEADLINE_S)
            if screen.window("Klovo-Game1") is None:
                break
        screen.gone("Klovo-Game1")
        main_window = screen.shown("Klovo")
        total_box = wait_for("the total", lambda: labelled_by(app, "Total Score"), DEADLINE_S)
        total = total_box.get_name()
        self.check("results", f"GAME 1's score and the total ({total})",
                   lambda: speech.wait("the result of GAME 1", mark, rf"\bGame 1\b.*\b{total}\b",
                                       rf"\bTotal\b.*\b{total}\b"))

        # GAMES 2 and 3, given up: each scores 0. A total above the fifth place's asks
        # for a name at the end, before the last game's window goes.
        wins = int(total) > 1000
        for k in (2, 3):
            mark = press_game(f"GAME {k}")
            game = screen.shown(f"Klovo-Game{k}")
            # Given up once Orca has told its window. A slow Orca (a sanitizer
            # build on a busy machine) may not have told it before the game's own
            # clock ran out, which ends it with 0 just as giving it up does (the
            # last game's window stays behind the name prompt).
            title = f"Klovo-Game{k}"

            def ended():
                return screen.window(title) is None or screen.window("KLOVO") is not None
            wait_for(f"GAME {k}'s window told, or its clock run out",
                     lambda: re.search(title, speech.since(mark), re.IGNORECASE) or ended(),
                     DEADLINE_S)
            if not ended():
                pointer.close(game)
            if k == 2:
                screen.gone("Klovo-Game2")
                main_window = screen.shown("Klovo")
                self.check("results", f"GAME 2's score (0) and the total ({total})",
                           lambda: speech.wait("the result of GAME 2", mark,
                                               r"\bGame 2\b.*\b0\b", rf"\bTotal\b.*\b{total}\b"))
        self.check("end", f"game over and the total ({total})",
                   lambda: speech.wait("the end of the match", mark, r"game over",
                                       rf"\bTotal\b.*\b{total}\b"))

        if wins:
            prompt = screen.shown("KLOVO")
            # The name, typed as a player who listens types it: each letter once
            # the one before it is heard. Orca takes in a key after the program
            # has, and on a busy machine it can be a whole name behind: it then
            # finds the table already open as it takes in the first letter, makes
            # it its window unread, and passes over the table's own opening.
            # The table opens on Return.
            presskey.focus(screen.display, prompt.id)
            for key in PLAYER_KEYS:
                typed = speech.mark()
                screen.key(key)
                letter = re.escape(key.split("+")[-1])
                speech.wait(f"{key!r} echoed", typed, rf"(?:^|\| ){letter}\s*(?: \||$)")
            mark = speech.mark()
            screen.key("Return")
            screen.gone("KLOVO")
        else:
            mark = speech.mark()
            wait_for("File > High Score", lambda: menu_item(app, "High Score"),
                     DEADLINE_S).do_action(0)
        screen.gone("Klovo-Game3")
        table = screen.shown("Klovo-High Scores")
        places = layoutfacts.numbered(self.texts, "PLACE")
        designed = list(zip(layoutfacts.numbered(self.texts, "TOP_NAME"),
                            layoutfacts.numbered(self.texts, "TOP_SCORE")))
        first_name = re.escape(designed[0][0])
        self.check("boxes", "the focused box, read whole",
                   lambda: speech.wait("the first place's name", mark,
                                       rf"{places[0]} place name.*\b{first_name}\b"))
        # The new entry ranks below an equal score already there.
        rows = designed + ([(PLAYER, total)] if wins else [])
        ranked = sorted(rows, key=lambda row: -int(row[1]))[:len(places)]
        self.check("table", f"the table's {len(places)} rows",
                   lambda: speech.wait("the table read whole", mark, *[
                       rf"\b{place}\b.*\b{re.escape(name)}\b.*\b{score}\b"
                       for place, (name, score) in zip(places, ranked)]))
        pointer.close(table)
        screen.gone("Klovo-High Scores")

        mark = speech.mark()
        wait_for("Help > About", lambda: menu_item(app, "About"), DEADLINE_S).do_action(0)
        screen.shown("Klovo-About")
        self.check("about", "the About window's lines",
                   lambda: speech.wait("About read whole", mark,
                                       *[re.escape(line) for line in
                                         layoutfacts.numbered(self.texts, "ABOUT_LINE")]))
        if program.poll() is not None:
            self.faults.append(f"the program ended with status {program.returncode}")
        return self.report()

    def report(self):
        for known in self.expected:
            log(f"expected: {known}")
        for fault in self.faults:
            print(f"listening: {fault}", file=sys.stderr)
        if self.faults:
            for name in ("klovo.log", "orca.log"):
                path = os.path.join(self.work, name)
                if os.path.exists(path):
                    tail = open(path, errors="replace").read()[-2000:]
                    print(f"--- {name} (end) ---\n{tail}", file=sys.stderr)
            return 1
        log("everything expected was heard")
        return 0


def main(klovo):
    work = tempfile.mkdtemp(prefix="klovo-listening-")
    try:
        return Run(klovo, work).main()
    finally:
        if os.environ.get("KLOVO_KEEP_LISTENING"):
            print(f"listening: logs kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: listening.py KLOVO")
    sys.exit(main(sys.argv[1]))
