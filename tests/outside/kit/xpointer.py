# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""The real pointer of an X server, moved and clicked as a mouse moves and clicks
it (through XTest), and the close request a window manager sends a window: for
the runs that act on the real program as a player does (the screen reader's
runs). Needs python3-xlib; an ImportError tells a caller it is missing.
"""

from Xlib import X, protocol
from Xlib.ext import xtest


class Pointer:
    """The pointer of DISPLAY (an Xlib display), which this uses alone."""

    def __init__(self, display):
        self.display = display
        self._wm_protocols = display.intern_atom("WM_PROTOCOLS")
        self._wm_delete = display.intern_atom("WM_DELETE_WINDOW")

    def move(self, x, y):
        """To the root point (x, y). A move to where the pointer already is may
        send no motion at all: it steps off first."""
        xtest.fake_input(self.display, X.MotionNotify, x=x + 1, y=y)
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)
        self.display.sync()

    def click(self, x, y):
        """The left button, pressed and released at the root point (x, y)."""
        self.move(x, y)
        xtest.fake_input(self.display, X.ButtonPress, 1)
        xtest.fake_input(self.display, X.ButtonRelease, 1)
        self.display.sync()

    def close(self, window):
        """Asks WINDOW (an Xlib window) to close, as its title bar's close button does."""
        event = protocol.event.ClientMessage(
            window=window, client_type=self._wm_protocols,
            data=(32, [self._wm_delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=0)
        self.display.sync()
