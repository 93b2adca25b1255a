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
# A window manager lost during the run leaves the windows unmanaged and the
# test failing on what it never saw: say so, with what it wrote.
if [ -n "$manager" ] && ! kill -0 "$wm" 2>/dev/null; then
    wait "$wm"
    echo "run-on-x: $manager ended during the run (windowmanager.py's status $?; the test's $status)" >&2
    sed 's/^/wm: /' "$work/wm.log" >&2
    [ "$status" -ne 0 ] || status=1
elif [ "$status" -ne 0 ] && [ -s "$work/wm.log" ]; then
    sed 's/^/wm: /' "$work/wm.log" >&2
fi
exit "$status"
