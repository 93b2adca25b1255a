# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""The layout facts the build writes (tools/layout): where the controls that the
outside scripts aim at sit, in pixels of each window's client area."""

import os


def read(path):
    """{"MAIN_CLIENT": (424, 306), ...}: each KLOVO_NAME="numbers" line, numbers as ints."""
    facts = {}
    with open(path) as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            name, value = line.split("=", 1)
            facts[name.removeprefix("KLOVO_")] = tuple(int(n) for n in value.strip('"').split())
    return facts


def beside(program):
    """The facts of the build that made this program."""
    return read(os.path.join(os.path.dirname(os.path.abspath(program)), "layout.sh"))
