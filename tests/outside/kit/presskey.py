# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Presses keys on an X server as a keyboard does: through XTest, each key by its
own keycode, with no modifier but those named.

    presskey.py [--window ID] KEY...

KEY is a keysym name, with modifiers before it joined by '+': F2, ctrl+n, ctrl+q,
alt+F4, shift+Tab. --window gives the window the input focus first (no window
manager needed) and waits until the server has given it. DISPLAY names the server.

A keysym is looked up in the keymap's first column only: the key that sends it
unshifted. Letting a tool pick any column is what sends Alt_L with F2 on newer
keymaps, which carry F2 on another key's Alt level as well.

The scripts that run the real program call it; the monkey imports it.
"""

import sys
import time

try:
    from Xlib import X, XK, display as xdisplay
    from Xlib.ext import xtest
except ImportError:
    sys.exit("presskey: python3-xlib is missing (make test-deps installs it)")

MODIFIERS = {"ctrl": "Control_L", "control": "Control_L", "alt": "Alt_L", "shift": "Shift_L",
             "super": "Super_L"}


class PressError(Exception):
    pass


def keycode(connection, name):
    """The keycode whose unshifted keysym is NAME."""
    keysym = XK.string_to_keysym(name)
    if keysym == X.NoSymbol:
        raise PressError(f"no keysym is called {name!r}")
    first = connection.display.info.min_keycode
    count = connection.display.info.max_keycode - first + 1
    for offset, symbols in enumerate(connection.get_keyboard_mapping(first, count)):
        if symbols and symbols[0] == keysym:
            return first + offset
    raise PressError(f"no key sends {name} without a modifier in this keymap")


def parse(key):
    """'ctrl+n' -> (['Control_L'], 'n')"""
    parts = key.split("+")
    modifiers = []
    for part in parts[:-1]:
        if part.lower() not in MODIFIERS:
            raise PressError(f"unknown modifier {part!r} in {key!r}")
        modifiers.append(MODIFIERS[part.lower()])
    if not parts[-1]:
        raise PressError(f"no key in {key!r}")
    return modifiers, parts[-1]


def press(connection, key):
    """Presses and releases KEY ('F2', 'ctrl+q') with the named modifiers held."""
    modifiers, name = parse(key)
    codes = [keycode(connection, modifier) for modifier in modifiers] + [keycode(connection, name)]
    for code in codes:
        xtest.fake_input(connection, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(connection, X.KeyRelease, code)
    connection.sync()


def focus(connection, window_id, seconds=10.0):
    """Gives the window the input focus and waits until the server reports it."""
    window = connection.create_resource_object("window", window_id)
    deadline = time.monotonic() + seconds
    while True:
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        connection.sync()
        if getattr(connection.get_input_focus().focus, "id", None) == window_id:
            return
        if time.monotonic() > deadline:
            raise PressError(f"window {window_id} did not take the input focus")
        time.sleep(0.05)


def main(arguments):
    window = None
    if len(arguments) >= 2 and arguments[0] == "--window":
        window = int(arguments[1], 0)
        arguments = arguments[2:]
    if not arguments:
        sys.exit("usage: presskey.py [--window ID] KEY...")
    connection = xdisplay.Display()
    if not connection.has_extension("XTEST"):
        sys.exit("presskey: the X server has no XTest")
    try:
        if window is not None:
            focus(connection, window)
        for key in arguments:
            press(connection, key)
    except PressError as error:
        sys.exit(f"presskey: {error}")
    finally:
        connection.close()


if __name__ == "__main__":
    main(sys.argv[1:])
