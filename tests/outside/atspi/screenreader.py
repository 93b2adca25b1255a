#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""What a screen reader hears of the real program, through AT-SPI.

    screenreader.py KLOVO

Run inside a D-Bus session of its own (dbus-run-session), with DISPLAY on a
private X server: starts the program with Qt's AT-SPI bridge on, reads its
accessibility tree as a screen reader does, presses GAME 1 through AT-SPI and
reads the game window's instruction. Exits 0 when everything reads as it
should, 1 naming what does not, 77 when AT-SPI cannot be had.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))
from waiting import NotInTime, wait_for  # noqa: E402

DEADLINE = 30

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as missing:
    print(f"SKIPPED: AT-SPI's Python bindings are missing ({missing}): "
          "install python3-pyatspi")
    sys.exit(77)

HELP = {
    "GAME 1": "Click the wall 20 times before the timer runs out. "
              "The faster you click it 20 times the more points you get.",
    "GAME 2": "Click on as many blue circles as you can in 20 seconds. "
              "The more you click on the more points.",
    "GAME 3": "Click the bouncing ball 20 times before the timer runs out. "
              "The faster you click it 20 times the more points you get.",
    "Exit": "Exit this program.",
}


def nodes(node, depth=0):
    """Every accessible below node, node first."""
    if node is None or depth > 30:
        return
    yield node
    for index in range(node.get_child_count()):
        yield from nodes(node.get_child_at_index(index), depth + 1)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except gi.repository.GLib.Error:
            continue
    return None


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


def main(klovo):
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([klovo], env=environment)
    faults = []
    try:
        app = shown("the program", lambda: application(program.pid))
        button = Atspi.Role.PUSH_BUTTON
        shown("GAME 1", lambda: named(app, button, "GAME 1"))
        for name, help in HELP.items():
            node = named(app, button, name)
            heard = node.get_description() if node else None
            if heard != help:
                faults.append(f"{name} is described as {heard!r}, not {help!r}")

        faults += pointing_faults(app, button)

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
        caption = "Click the wall 20 more times times"
        shown(f"the line {caption!r}",
                 lambda: named(app, Atspi.Role.LABEL, caption))
    finally:
        program.kill()
        program.wait()
    for fault in faults:
        print(f"screenreader: {fault}", file=sys.stderr)
    if not faults:
        print("screenreader: the buttons read their help and name themselves under "
              "the pointer, the total its caption, and GAME 1's instruction its count")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
