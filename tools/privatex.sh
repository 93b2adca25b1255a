# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Sourced by the scripts that run the real program on an X server of their own:
# a work folder, the clean-up at exit, waiting with a time limit, and the server.
# The script keeps the program's process id in $app, so the clean-up ends it.

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Runs the command until it succeeds, for at most the given seconds.
within() {
    seconds=$1
    shift
    deadline=$(($(date +%s) + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# A display of our own: Xvfb picks a free number and writes it to descriptor 3.
# Exports DISPLAY and leaves Qt to the X11 platform; fails if no server came up
# (its messages are in $work/xvfb.log).
startPrivateX() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    within 60 test -s "$work/display" || return 1
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
    QT_QPA_PLATFORM=xcb
    export QT_QPA_PLATFORM
}
