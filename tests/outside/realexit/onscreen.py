#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Whether the screen shows a window as the window itself is drawn.

    onscreen.py WINDOW

Exits 0 when the client area of WINDOW (an X window id) on the root reads the
same pixels as the window's own contents, and those are not one flat colour
(so the program has painted it); 1 otherwise. DISPLAY names the server.

A compositing window manager shows a newly mapped window only once it has
composited it, and mutter 48 takes a click in the meantime for itself: it
finds no window under the pointer and drops the press. What the screen shows
is what it will send the click to.
"""

import sys

from Xlib import X, display, error


def main(window_id):
    x = display.Display()
    x.set_error_handler(lambda *args: None)
    root = x.screen().root
    window = x.create_resource_object("window", window_id)
    try:
        geometry = window.get_geometry()
        place = root.translate_coords(window, 0, 0)
        own = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap,
                               0xFFFFFFFF).data
        shown = root.get_image(place.x, place.y, geometry.width, geometry.height,
                               X.ZPixmap, 0xFFFFFFFF).data
    except (error.XError, AttributeError):
        return 1
    if len(set(own[i:i + 4] for i in range(0, len(own), 4 * 97))) < 2:
        return 1
    return 0 if own == shown else 1


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    sys.exit(main(int(sys.argv[1], 0)))
