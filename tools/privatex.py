# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""A private Xvfb for the scripts that drive the real program (the monkey, the
benchmark): -displayfd picks a free display number, so parallel runs never meet."""

import os
import subprocess


class Xserver:
    def __init__(self, extra_args=(), log_path=None):
        read_end, write_end = os.pipe()
        stderr = open(log_path, "w") if log_path else subprocess.DEVNULL
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", *extra_args],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=stderr)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
