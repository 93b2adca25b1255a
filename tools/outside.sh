# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Sourced by the shell scripts that run the real program from outside: a work
# folder, the clean-up at exit, waiting with a time limit, a private X server
# (from privatex.py, the one place that starts one) and the program's own log.
# The caller sets $klovo_tools to this folder first. The script keeps the
# program's process id in $app, so the clean-up ends it.

work=$(mktemp -d)
xvfb=
wm=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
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

# Exports DISPLAY and leaves Qt to the X11 platform; fails if no server came up
# (its messages are in $work/xvfb.log).
startPrivateX() {
    /usr/bin/python3 "$klovo_tools/privatex.py" --log "$work/xvfb.log" >"$work/display" 2>>"$work/xvfb.log" &
    xvfb=$!
    within 60 test -s "$work/display" || return 1
    DISPLAY=$(head -n 1 "$work/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
    QT_QPA_PLATFORM=xcb
    export QT_QPA_PLATFORM
}

# Starts a desktop's window manager ($1: openbox, mutter or kwin, through
# windowmanager.py, the one place that starts one) on the private display and
# waits until it owns the screen; its messages go to $work/wm.log. A window
# manager the machine lacks ends the script with status 77, its reason printed.
startWindowManager() {
    /usr/bin/python3 "$klovo_tools/windowmanager.py" "$1" --log "$work/wm.log" >"$work/wm" 2>>"$work/wm.log" &
    wm=$!
    until grep -q -e '^ready$' -e '^SKIPPED: ' "$work/wm" 2>/dev/null; do
        if ! kill -0 "$wm" 2>/dev/null; then
            wait "$wm"
            status=$?
            wm=
            grep '^SKIPPED: ' "$work/wm" && exit 77
            echo "${script:-outside}: $1 did not start (status $status)" >&2
            sed 's/^/wm: /' "$work/wm.log" >&2
            return 1
        fi
        sleep 0.05
    done
    if grep '^SKIPPED: ' "$work/wm"; then
        exit 77
    fi
}

# Starts the program ($1) on the private display, its output in $work/klovo.log.
startKlovo() {
    "$1" >"$work/klovo.log" 2>&1 &
    app=$!
}

# Stops the script with a message, naming the caller ($script) and showing what
# the program and the X server wrote.
fail() {
    echo "$script: $*" >&2
    [ -s "$work/klovo.log" ] && sed 's/^/klovo: /' "$work/klovo.log" >&2
    [ -s "$work/xvfb.log" ] && sed 's/^/xvfb: /' "$work/xvfb.log" >&2
    [ -s "$work/wm.log" ] && sed 's/^/wm: /' "$work/wm.log" >&2
    [ -n "$xvfb" ] && ! kill -0 "$xvfb" 2>/dev/null && echo "$script: the X server had ended" >&2
    exit 1
}
