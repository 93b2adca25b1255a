#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""What a screen reader hears of the real program, through AT-SPI.

    screenreader.py KLOVO

Run inside a D-Bus session of its own (dbus-run-session), with DISPLAY on a
private X server: starts the program with Qt's AT-SPI bridge on, reads its
accessibility tree as a screen reader does, presses GAME 1 through AT-SPI and
reads the game window's instruction. It points at the controls (AT-SPI's own
hit test, and the real pointer through XTest for the hover help), opens About
and the table from the menus, and plays a circle of GAME 2. Exits 0 when
everything reads as it should, 1 naming what does not, 77 when AT-SPI cannot
be had.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
import layoutfacts  # noqa: E402
from waiting import NotInTime, wait_for  # noqa: E402

DEADLINE = 30
# An event the program sends at once, heard through the bus.
EVENT_DEADLINE = 10

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    from atspitree import application, nodes
except (ImportError, ValueError) as missing:
    print(f"SKIPPED: AT-SPI's Python bindings are missing ({missing}): "
          "install python3-pyatspi")
    sys.exit(77)
try:
    from gi.repository import GLib
    from Xlib import display as xdisplay
    from xpointer import Pointer
except ImportError as missing:
    print(f"SKIPPED: X's Python bindings are missing ({missing}) (Debian: python3-xlib)")
    sys.exit(77)


def helps(texts, games):
    """What each button's description reads, as the build wrote the help texts."""
    described = {f"GAME {game}": texts[f"HELP_SELGAME{game}"] for game in range(1, games + 1)}
    described["Exit"] = texts["HELP_EXIT"]
    return described


def shown(what, find):
    """What find() finds in the accessibility tree, once it is there."""
    try:
        return wait_for(f"{what} in the accessibility tree", find, DEADLINE, 0.1)
    except NotInTime as late:
        sys.exit(f"screenreader: {late}")


def named(app, role, name):
    for node in nodes(app):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def frame_of(node):
    while node is not None and node.get_role() not in (Atspi.Role.FRAME, Atspi.Role.DIALOG):
        node = node.get_parent()
    return node


def pointing_faults(app, role):
    """What AT-SPI's own hit test names at the centre of each control of role."""
    faults = []
    for node in [n for n in nodes(app) if n.get_role() == role]:
        box = node.get_extents(Atspi.CoordType.SCREEN)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        hit = frame_of(node).get_accessible_at_point(x, y, Atspi.CoordType.SCREEN)
        if hit is None or hit.get_name() != node.get_name() or hit.get_role() != role:
            heard = f"{hit.get_role_name()} {hit.get_name()!r}" if hit else "nothing"
            faults.append(f"pointing at {node.get_name()!r} names {heard}")
    return faults


class Heard:
    """The accessibility events the program sends, as a screen reader hears them."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.hear)
        for kind in ("object:state-changed:showing", "object:property-change:accessible-name"):
            self.listener.register(kind)

    def hear(self, event):
        try:
            self.events.append((event.type, event.source.get_name(), event.detail1))
        except GLib.Error:
            pass

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def find(self, kind, accept):
        """The first event of kind whose (name, detail) accept() takes, once heard."""
        def found():
            self.pump()
            for heard_kind, name, detail in self.events:
                if heard_kind == kind and accept(name, detail):
                    return (name, detail)
            return None
        return found

    def last_showing(self, name):
        """The showing state last told of the label of that name, if any."""
        self.pump()
        told = [detail for kind, heard_name, detail in self.events
                if kind == "object:state-changed:showing" and heard_name == name]
        return told[-1] if told else None

    def clear(self):
        self.pump()
        self.events.clear()


def state(node, which):
    return node.get_state_set().contains(which)


def centre(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return box.x + box.width // 2, box.y + box.height // 2


def close_titled(pointer, title):
    """The close request a window manager sends, to each window of that title."""
    for window in pointer.display.screen().root.query_tree().children:
        if window.get_wm_name() == title:
            pointer.close(window)


def window_named(app, title):
    """The showing window titled TITLE; one back from a game reads its news after
    the title ("Klovo. GAME 1 score 0. Total Score 0.")."""
    for index in range(app.get_child_count()):
        window = app.get_child_at_index(index)
        if window is None or not state(window, Atspi.StateType.SHOWING):
            continue
        name = window.get_name() or ""
        if name == title or name.startswith(title + ". "):
            return window
    return None


def opening_lines(window):
    """What a screen reader reads of a dialog as it opens: its showing texts that
    label nothing, from the top down."""
    texts = [n for n in nodes(window) if n.get_role() == Atspi.Role.LABEL
             and state(n, Atspi.StateType.SHOWING) and not n.get_relation_set()]
    texts.sort(key=lambda n: (n.get_extents(Atspi.CoordType.SCREEN).y,
                              n.get_extents(Atspi.CoordType.SCREEN).x))
    return [n.get_name() for n in texts]


def menu_item(app, frame, name):
    for node in nodes(frame):
        if node.get_role() == Atspi.Role.MENU_ITEM and node.get_name() == name:
            return node
    return None


def covered_faults(app, heard, pointer):
    """The box's texts a player sees, and only those, show to a reader as the
    pointer moves onto GAME 2 and off the buttons again."""
    faults = []
    choose = named(app, Atspi.Role.LABEL, "Choose a Game.")
    game2 = named(app, Atspi.Role.PUSH_BUTTON, "GAME 2")
    if choose is None:
        return ["no label reads 'Choose a Game.'"]
    # Off the buttons first: the pointer starts at the screen's centre.
    box = frame_of(game2).get_extents(Atspi.CoordType.SCREEN)
    clear_of_buttons = (box.x + 10, box.y + box.height - 10)
    pointer.move(*clear_of_buttons)
    try:
        wait_for("'Choose a Game.' showing with the pointer off the buttons",
                 lambda: state(choose, Atspi.StateType.SHOWING), EVENT_DEADLINE, 0.05)
    except NotInTime as late:
        return [str(late)]
    heard.clear()
    pointer.move(*centre(game2))
    try:
        wait_for("'Choose a Game.' covered by GAME 2's help",
                 heard.find("object:state-changed:showing",
                            lambda name, detail: name == "Choose a Game." and detail == 0),
                 EVENT_DEADLINE, 0.05)
    except NotInTime as late:
        faults.append(str(late))
    help2 = named(app, Atspi.Role.LABEL, game2.get_description())
    if help2 is None or not state(help2, Atspi.StateType.SHOWING):
        faults.append("GAME 2's help does not show under the pointer")
    if state(choose, Atspi.StateType.SHOWING):
        faults.append("'Choose a Game.' reads as showing behind GAME 2's help")
    pointer.move(*clear_of_buttons)
    try:
        wait_for("'Choose a Game.' shown again",
                 heard.find("object:state-changed:showing",
                            lambda name, detail: name == "Choose a Game." and detail == 1),
                 EVENT_DEADLINE, 0.05)
    except NotInTime as late:
        faults.append(str(late))
    return faults


def dialog_faults(app, heard, main_frame, item, title, lines):
    """The side window a menu item opens is a dialog that reads these lines, and
    a reader is not left told that the texts read in them show on their own."""
    heard.clear()
    menu_item(app, main_frame, item).do_action(0)
    window = shown(title, lambda: window_named(app, title))
    faults = []
    for node in nodes(window):
        if node.get_role() == Atspi.Role.LABEL and not state(node, Atspi.StateType.SHOWING):
            name = node.get_name()
            try:
                wait_for(f"{title}: {name!r} told as not showing",
                         lambda: heard.last_showing(name) != 1, EVENT_DEADLINE, 0.05)
            except NotInTime as late:
                faults.append(str(late))
    if window.get_role() != Atspi.Role.DIALOG:
        faults.append(f"{title} opens as a {window.get_role_name()}, not a dialog")
    heard_lines = opening_lines(window)
    if heard_lines[:len(lines)] != lines:
        faults.append(f"{title} reads {heard_lines}, not {lines}")
    exit_button = named(window, Atspi.Role.PUSH_BUTTON, "Exit")
    exit_button.do_action(0)
    return faults


def game_faults(app):
    """In GAME 1: the count once, the clock and the points with their captions."""
    faults = []
    window = shown("Klovo-Game1", lambda: window_named(app, "Klovo-Game1"))
    points = None
    for node in nodes(window):
        if node.get_role() != Atspi.Role.LABEL:
            continue
        if node.get_name() == "20" and state(node, Atspi.StateType.SHOWING):
            faults.append("a bare '20' reads beside the instruction that carries the count")
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                labels = [relation.get_target(k).get_name()
                          for k in range(relation.get_n_targets())]
                if labels == ["Available Points"]:
                    points = node.get_name()
    if points != "2000":
        faults.append(f"the points labelled 'Available Points' read {points!r}, not '2000'")
    if named(window, Atspi.Role.LABEL, "Time left 20") is None:
        faults.append("GAME 1's clock does not read 'Time left 20'")
    return faults


def cell_faults(app, heard, pointer):
    """In GAME 2: a cell says when a circle appears in it and when it is hit."""
    heard.clear()
    named(app, Atspi.Role.PUSH_BUTTON, "GAME 2").do_action(0)
    try:
        name, _ = wait_for("a cell that tells it holds a circle",
                           heard.find("object:property-change:accessible-name",
                                      lambda name, detail: name.endswith(", blue circle")),
                           DEADLINE, 0.05)
    except NotInTime as late:
        return [str(late)]
    cell = named(window_named(app, "Klovo-Game2"), Atspi.Role.IMAGE, name)
    if cell is None:
        return [f"no cell reads {name!r}"]
    heard.clear()
    pointer.click(*centre(cell))
    crossed = name.replace(", blue circle", ", red cross")
    try:
        wait_for(f"{crossed!r} after the hit",
                 heard.find("object:property-change:accessible-name",
                            lambda heard_name, detail: heard_name == crossed),
                 EVENT_DEADLINE, 0.05)
    except NotInTime as late:
        return [str(late)]
    return []


def main(klovo):
    facts = layoutfacts.path_beside(klovo)
    texts = layoutfacts.texts(facts)
    help_of = helps(texts, layoutfacts.read(facts)["GAME_COUNT"][0])
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([klovo], env=environment)
    faults = []
    try:
        app = shown("the program", lambda: application(program.pid))
        button = Atspi.Role.PUSH_BUTTON
        shown("GAME 1", lambda: named(app, button, "GAME 1"))
        for name, help in help_of.items():
            node = named(app, button, name)
            heard = node.get_description() if node else None
            if heard != help:
                faults.append(f"{name} is described as {heard!r}, not {help!r}")

        faults += pointing_faults(app, button)
        heard = Heard()
        pointer = Pointer(xdisplay.Display())
        faults += covered_faults(app, heard, pointer)
        main_frame = frame_of(named(app, button, "GAME 1"))
        faults += dialog_faults(app, heard, main_frame, "About", "Klovo-About",
                                layoutfacts.numbered(texts, "ABOUT_LINE"))
        first_row = "{} place, {}, {}".format(*(texts[f"{fact}1"] for fact in (
            "PLACE", "TOP_NAME", "TOP_SCORE")))
        faults += dialog_faults(app, heard, main_frame, "High Score", "Klovo-High Scores",
                                [texts["TABLE_HEADING"], first_row])

        total = None
        for node in nodes(app):
            for relation in node.get_relation_set():
                if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                    labels = [relation.get_target(k).get_name()
                              for k in range(relation.get_n_targets())]
                    if "Total Score" in labels:
                        total = node
        if total is None:
            faults.append("nothing reads as labelled by 'Total Score'")
        elif total.get_name() != "0":
            faults.append(f"the total labelled 'Total Score' reads {total.get_name()!r}")

        # A screen reader's user presses the button through its action.
        game1 = named(app, button, "GAME 1")
        game1.do_action(0)
        caption = texts["GAME1_INSTRUCTION"]
        shown(f"the line {caption!r}",
                 lambda: named(app, Atspi.Role.LABEL, caption))
        faults += game_faults(app)
        close_titled(pointer, "Klovo-Game1")
        shown("the main window back", lambda: window_named(app, "Klovo"))
        faults += cell_faults(app, heard, pointer)
    finally:
        program.kill()
        program.wait()
    for fault in faults:
        print(f"screenreader: {fault}", file=sys.stderr)
    if not faults:
        print("screenreader: the buttons read their help and name themselves under "
              "the pointer, covered texts do not show, About and the table read as "
              "dialogs, the total and the games' values their captions, the count once, "
              "and a cell its circle")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
