# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""The layout facts' reader for Python: where the controls that the outside runs
aim at sit, in pixels of each window's client area, as the build writes them
(layout/write.cpp): one "NAME numbers..." line per fact, '#' starts a comment.
The texts a player reads stand on "TEXT NAME words..." lines (texts(), and
numbered() for a run of them: PLACE1, PLACE2, ...).

    layoutfacts.py FILE NAME    prints the fact's numbers (the kit's own check)
"""

import os
import sys


def read(path):
    """{"MAIN_CLIENT": (424, 306), ...}; a line that is no fact raises ValueError."""
    facts = {}
    with open(path) as lines:
        for number, line in enumerate(lines, 1):
            words = line.split("#", 1)[0].split()
            if not words or words[0] == "TEXT":
                continue
            try:
                facts[words[0]] = tuple(int(word) for word in words[1:])
            except ValueError:
                raise ValueError(f"{path}:{number}: not a layout fact: {line.strip()!r}") from None
            if not facts[words[0]]:
                raise ValueError(f"{path}:{number}: the fact {words[0]} has no numbers")
    return facts


def texts(path):
    """{"HELP_EXIT": "Exit this program.", ...}: the TEXT lines, '#' and all."""
    found = {}
    with open(path) as lines:
        for line in lines:
            words = line.rstrip("\n").split(" ", 2)
            if words[0] == "TEXT" and len(words) == 3:
                found[words[1]] = words[2]
    return found


def numbered(texts, prefix):
    """The texts PREFIX1, PREFIX2, ... of texts(), in order: ["First", "Second", ...]."""
    found = []
    while f"{prefix}{len(found) + 1}" in texts:
        found.append(texts[f"{prefix}{len(found) + 1}"])
    return found


def path_beside(program):
    """The layout facts of the build that made this program."""
    return os.path.join(os.path.dirname(os.path.abspath(program)), "layout.facts")


def beside(program):
    """The facts of the build that made this program."""
    return read(path_beside(program))


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    if len(sys.argv) != 3:
        sys.exit("usage: layoutfacts.py FILE NAME")
    try:
        found = read(sys.argv[1]).get(sys.argv[2])
    except (OSError, ValueError) as failure:
        sys.exit(f"layoutfacts: {failure}")
    if found is None:
        sys.exit(f"layoutfacts: no {sys.argv[2]} in {sys.argv[1]}")
    print(*found)
