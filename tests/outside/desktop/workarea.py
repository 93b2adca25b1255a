#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""The main window opens centred in the work area, not on the whole screen.

    workarea.py KLOVO

A private X server with openbox and a dock along the left and top edges that
reserves a strut: the work area is then off the screen's centre, as on a
desktop with a panel. Exits 0 when the program's main window is centred in
the work area, 1 naming where it is, 77 when a tool is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kit"))

try:
    from Xlib import X, Xatom, display as xdisplay
except ImportError:
    print("SKIPPED: the Python module Xlib is missing (Debian: python3-xlib)")
    sys.exit(77)
if not shutil.which("Xvfb"):
    print("SKIPPED: Xvfb is missing (Debian: xvfb)")
    sys.exit(77)

from privatex import Xserver  # noqa: E402
from waiting import NotInTime, wait_for  # noqa: E402
from windowmanager import Skipped, WindowManager  # noqa: E402

# The dock: a strut along the whole left edge and one along the whole top.
LEFT = 300
TOP = 120


class Desktop:
    def __init__(self, name):
        self.display = xdisplay.Display(name)
        self.screen = self.display.screen()
        self.root = self.screen.root
        self.atom = self.display.intern_atom

    def cardinals(self, window, name):
        reply = window.get_full_property(self.atom(name), X.AnyPropertyType)
        return list(reply.value) if reply else []

    def add_dock(self):
        width, height = self.screen.width_in_pixels, self.screen.height_in_pixels
        dock = self.root.create_window(0, 0, LEFT, height, 0, self.screen.root_depth,
                                       background_pixel=self.screen.black_pixel)
        dock.change_property(self.atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM, 32,
                             [self.atom("_NET_WM_WINDOW_TYPE_DOCK")])
        # left, right, top, bottom; then each strut's start and end along its edge.
        dock.change_property(self.atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                             [LEFT, 0, TOP, 0, 0, height - 1, 0, 0, 0, width - 1, 0, 0])
        dock.change_property(self.atom("_NET_WM_STRUT"), Xatom.CARDINAL, 32, [LEFT, 0, TOP, 0])
        dock.map()
        self.display.flush()
        return dock

    def work_area(self):
        return self.cardinals(self.root, "_NET_WORKAREA")[:4]

    def program_window(self, pid):
        for window_id in self.cardinals(self.root, "_NET_CLIENT_LIST"):
            window = self.display.create_resource_object("window", window_id)
            if self.cardinals(window, "_NET_WM_PID") == [pid]:
                return window
        return None

    def placed(self, window):
        """The client area's and the frame's rectangles, as (x, y, width, height)."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        client = (-origin.x, -origin.y, geometry.width, geometry.height)
        left, right, top, bottom = (self.cardinals(window, "_NET_FRAME_EXTENTS") + [0] * 4)[:4]
        frame = (client[0] - left, client[1] - top,
                 client[2] + left + right, client[3] + top + bottom)
        return client, frame


def centre(rectangle):
    x, y, width, height = rectangle
    return (x + width / 2, y + height / 2)


def off_by(rectangle, area):
    (ax, ay), (bx, by) = centre(rectangle), centre(area)
    return max(abs(ax - bx), abs(ay - by))


def main(program):
    work = tempfile.mkdtemp(prefix="klovo-workarea-")
    home = os.path.join(work, "home")
    os.makedirs(home, mode=0o700)
    xserver = Xserver(log_path=os.path.join(work, "xvfb.log"))
    environment = dict(os.environ, DISPLAY=xserver.display, HOME=home, XDG_RUNTIME_DIR=home,
                       XDG_CONFIG_HOME=os.path.join(home, ".config"),
                       XDG_CACHE_HOME=os.path.join(home, ".cache"), QT_QPA_PLATFORM="xcb")
    environment.pop("WAYLAND_DISPLAY", None)
    manager = klovo = None
    try:
        # Waited for until its start-up is complete: managing the screen, and so
        # the struts, not only claiming it.
        manager = WindowManager("openbox", xserver.display, environment,
                                os.path.join(work, "openbox.log"))
        desktop = Desktop(xserver.display)
        screen = [0, 0, desktop.screen.width_in_pixels, desktop.screen.height_in_pixels]
        desktop.add_dock()
        expected = [LEFT, TOP, screen[2] - LEFT, screen[3] - TOP]
        wait_for(f"the work area {expected}",
                 lambda: desktop.work_area() == expected)

        klovo = subprocess.Popen([program], env=environment)
        window = wait_for("the main window",
                          lambda: desktop.program_window(klovo.pid))
        # Centred in the work area: the frame where the program knew it, the client
        # area where the frame was not yet known when it placed the window.
        try:
            wait_for("the centred window", lambda: min(off_by(rectangle, expected)
                                                       for rectangle in desktop.placed(window)) <= 1, 10)
        except NotInTime:
            client, frame = desktop.placed(window)
            print(f"workarea: the main window is not centred in the work area {expected}: "
                  f"its client area is at {client}, its frame at {frame} (the whole "
                  f"screen's centre is {centre(screen)}, the work area's {centre(expected)})",
                  file=sys.stderr)
            return 1
        client, frame = desktop.placed(window)
        print(f"workarea: the main window (client area {client}, frame {frame}) is centred in "
              f"the work area {expected}")
        return 0
    except Skipped as reason:
        print(f"SKIPPED: {reason}")
        return 77
    except RuntimeError as failure:
        print(f"workarea: {failure}", file=sys.stderr)
        for log in ("openbox.log", "xvfb.log"):
            if os.path.exists(os.path.join(work, log)):
                with open(os.path.join(work, log)) as text:
                    sys.stderr.writelines(f"{log}: {line}" for line in text)
        return 1
    finally:
        if klovo and klovo.poll() is None:
            klovo.terminate()
            klovo.wait(timeout=10)
        if manager:
            manager.stop()
        xserver.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
