# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""What this process starts ends with it, however it ends (reaper.sh)."""

import os
import subprocess

_REAPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reaper.sh")
_followed = False


def follow_this_process():
    """Adds this process's token to KLOVO_RUN, which every process it starts from
    then on inherits, and leaves a reaper waiting for its end; once per process."""
    global _followed
    if _followed:
        return
    answer = subprocess.run(["sh", _REAPER, "--start", str(os.getpid())], check=True,
                            stdout=subprocess.PIPE, text=True)
    os.environ["KLOVO_RUN"] = answer.stdout.strip()
    _followed = True
