#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""A private Xvfb for everything that drives the real program from outside.

Python callers (the monkey, the benchmark) use Xserver. Shell scripts source
the kit's outside.sh, whose startPrivateX runs this file as a command:

    privatex.py [--log FILE] [-- XVFB_ARGUMENTS...]

It starts the server, prints its display (":N") on a line of its own, and keeps
it until it is told to end (SIGTERM, SIGINT) or the server ends.

-displayfd picks a free display number, so parallel runs never meet. Where
display numbers are shared with runs this host cannot see (chroots on one
machine), KLOVO_DISPLAY_BASE sets the first number to try instead.
"""

import os
import signal
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import reaping  # noqa: E402

SCREEN = "1280x1024x24"
# How many numbers from KLOVO_DISPLAY_BASE are tried before giving up.
DISPLAYS_TRIED = 64


class Xserver:
    def __init__(self, extra_args=(), log_path=None):
        reaping.follow_this_process()
        base = os.environ.get("KLOVO_DISPLAY_BASE")
        candidates = ([f":{number}" for number in range(int(base), int(base) + DISPLAYS_TRIED)]
                      if base else [None])
        for candidate in candidates:
            if self._start(candidate, extra_args, log_path):
                return
        raise RuntimeError("Xvfb did not start")

    def _start(self, display, extra_args, log_path):
        read_end, write_end = os.pipe()
        stderr = open(log_path, "a") if log_path else subprocess.DEVNULL
        # -noreset: by default the server resets when its last client leaves, and
        # the reset drops a client that connected meanwhile, before its setup was
        # answered. The program, starting while a short-lived tool (xdotool,
        # xprop) disconnects, would then fail to connect now and then.
        self.process = subprocess.Popen(
            ["Xvfb", *([display] if display else []), "-displayfd", str(write_end),
             "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset", *extra_args],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=stderr)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.endswith(b"\n"):
            self.process.wait()
            return False
        self.display = ":" + number.decode().strip()
        return True

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def serve(arguments):
    log_path = None
    if arguments[:1] == ["--log"]:
        log_path, arguments = arguments[1], arguments[2:]
    if arguments[:1] == ["--"]:
        arguments = arguments[1:]
    signal.signal(signal.SIGTERM, lambda *args: sys.exit(0))
    signal.signal(signal.SIGINT, lambda *args: sys.exit(0))
    try:
        xserver = Xserver(arguments, log_path)
    except RuntimeError as failure:
        sys.exit(f"privatex: {failure}")
    try:
        print(xserver.display, flush=True)
        xserver.process.wait()
    finally:
        if xserver.process.poll() is None:
            xserver.stop()
    return 0


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    sys.exit(serve(sys.argv[1:]))
