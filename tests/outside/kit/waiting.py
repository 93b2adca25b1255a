# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""Waiting for a condition with a deadline, never for a fixed time."""

import time


class NotInTime(RuntimeError):
    """The condition did not hold within the deadline; the message says what."""


def wait_for(what, condition, seconds=30.0, step=0.05):
    """condition()'s first true answer, asked every STEP seconds; NotInTime
    ("WHAT did not come within N s") once SECONDS have passed without one."""
    end = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= end:
            raise NotInTime(f"{what} did not come within {seconds:g} s")
        time.sleep(step)
