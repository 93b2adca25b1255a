#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a test program on Qt's xcb platform, on an X server of its own: bare, with
# no window manager (what the program itself does to its windows is all there
# is), or under a desktop's window manager that owns the screen first.
# Usage: run-on-x.sh [--wm openbox|mutter|kwin] PROGRAM [ARGUMENTS...]
# A window manager the machine lacks: "SKIPPED: <reason>" and status 77.
set -u
script=run-on-x
klovo_kit=$(cd "$(dirname "$0")" && pwd)
. "$klovo_kit/outside.sh"
manager=
if [ "${1:-}" = --wm ]; then
    manager=$2
    shift 2
fi
startPrivateX || { echo "run-on-x: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
if [ -n "$manager" ]; then
    startWindowManager "$manager" || exit 1
    KLOVO_WINDOW_MANAGER=$manager
    export KLOVO_WINDOW_MANAGER
fi
# In the background, so that a signal to this script ends the run at once (a
# shell runs its traps once a foreground command has ended), the clean-up
# ending the command too.
"$@" &
app=$!
wait "$app"
status=$?
app=
exit "$status"
