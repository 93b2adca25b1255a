#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Debian's Orca, started as the screen reader of a test run.

    orcarun.py DEBUG_FILE [ORCA_ARGUMENTS...]

Runs /usr/bin/orca's own main() with --debug-file DEBUG_FILE, with three
changes for a private session:
  - the debug file is line-buffered, so that what Orca says (its
    "SPEECH OUTPUT" lines) can be read as it is said, not when a buffer fills;
  - it neither looks for nor renames itself to "orca" (Orca refuses to start
    beside another instance of its user, anywhere on the machine, and
    `orca --replace` kills every one by that name): runs of other sessions
    and chroots on the same machine never meet it;
  - nothing else of Orca is touched.
"""

import builtins
import importlib.machinery
import os
import sys
import types

ORCA = "/usr/bin/orca"


def main(debug_file, arguments):
    loader = importlib.machinery.SourceFileLoader("klovo_orca_launcher", ORCA)
    launcher = types.ModuleType(loader.name)
    launcher.__file__ = ORCA
    wanted = os.path.abspath(debug_file)

    plain_open = builtins.open

    def opened(file, mode="r", buffering=-1, *rest, **named):
        if isinstance(file, str) and os.path.abspath(file) == wanted and "b" not in mode:
            buffering = 1
        return plain_open(file, mode, buffering, *rest, **named)

    # Wherever this Orca opens its debug file (its launcher, or its package in
    # later releases), it opens it through this.
    builtins.open = opened
    sys.argv = [ORCA, "--debug-file", debug_file, *arguments]
    loader.exec_module(launcher)
    # Orca 43 and 48 spell them otherOrcas and setProcessName, Orca 51
    # other_orcas and set_process_name.
    for others in ("otherOrcas", "other_orcas"):
        if hasattr(launcher, others):
            setattr(launcher, others, lambda: [])
    for rename in ("setProcessName", "set_process_name"):
        if hasattr(launcher, rename):
            setattr(launcher, rename, lambda name: False)
    return launcher.main()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: orcarun.py DEBUG_FILE [ORCA_ARGUMENTS...]")
    sys.exit(main(sys.argv[1], sys.argv[2:]))
