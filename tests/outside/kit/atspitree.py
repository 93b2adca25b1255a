# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Walking a program's accessibility tree through AT-SPI, as a screen reader
does. Importing it needs AT-SPI's Python bindings (Debian: python3-pyatspi)."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def nodes(node, depth=0):
    """Every accessible below node, node first; a node that went away while it
    was read is passed over."""
    if node is None or depth > 30:
        return
    yield node
    try:
        count = node.get_child_count()
    except GLib.Error:
        return
    for index in range(count):
        try:
            yield from nodes(node.get_child_at_index(index), depth + 1)
        except GLib.Error:
            continue


def application(pid):
    """The accessible application of the process pid, or None while it has none."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None
