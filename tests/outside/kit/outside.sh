# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers
# shellcheck shell=sh

# Sourced by the shell scripts that run the real program from outside: a work
# folder, the clean-up at exit, waiting with a time limit, a private X server
# (from privatex.py, the one place that starts one), a window manager, the
# program's own log, its windows found, clicked and pressed keys in, and the
# layout facts read. The caller sets $klovo_kit to this folder first. The script
# keeps the program's process id in $app, so the clean-up ends it.

# Whatever the script starts ends with it, however it ends (reaper.sh).
KLOVO_RUN=$(sh "$klovo_kit/reaper.sh" --start $$) || exit 1
export KLOVO_RUN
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
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# within and whileAlive: waiting with a deadline.
. "$klovo_kit/waiting.sh"

# Exports DISPLAY and leaves Qt to the X11 platform; fails if no server came up
# (its messages are in $work/xvfb.log).
startPrivateX() {
    /usr/bin/python3 "$klovo_kit/privatex.py" --log "$work/xvfb.log" >"$work/display" 2>>"$work/xvfb.log" &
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
    /usr/bin/python3 "$klovo_kit/windowmanager.py" "$1" --log "$work/wm.log" >"$work/wm" 2>>"$work/wm.log" &
    wm=$!
    # windowmanager.py gives up by itself well before (its READY_S, and mutter's --help).
    whileAlive "$wm" 240 grep -q -e '^ready$' -e '^SKIPPED: ' "$work/wm"
    case $? in
    1)
        echo "${script:-outside}: $1 was not ready within 240 s" >&2
        return 1
        ;;
    2)
        wm=
        grep '^SKIPPED: ' "$work/wm" && exit 77
        echo "${script:-outside}: $1 did not start (status $ended)" >&2
        sed 's/^/wm: /' "$work/wm.log" >&2
        return 1
        ;;
    esac
    if grep '^SKIPPED: ' "$work/wm"; then
        exit 77
    fi
}

# Starts the program ($1) on the private display, its output in $work/klovo.log.
startKlovo() {
    "$1" >"$work/klovo.log" 2>&1 &
    app=$!
}

# Waits, for at most 60 s, until the program ($app) ends by itself, and fails
# naming what ended it ($1) unless its status is 0.
ends() {
    (
        sleep 60
        kill "$app" 2>/dev/null
    ) >/dev/null 2>&1 &
    watchdog=$!
    wait "$app"
    status=$?
    app=
    pkill -P "$watchdog" 2>/dev/null
    kill "$watchdog" 2>/dev/null
    [ "$status" -eq 0 ] || fail "$1: klovo ended with status $status (143: still running after 60 s)"
}

# The numbers of one layout fact ($2) in the build's facts file ($1), as the
# build wrote them (layout/write.cpp); fails where the file has none.
layoutFact() {
    awk -v name="$2" '{ sub(/#.*/, "") } $1 == name {
            for (i = 2; i <= NF; i++) if ($i !~ /^-?[0-9]+$/) exit
            if (NF < 2) exit
            $1 = ""; sub(/^ */, ""); print; found = 1; exit
        }
        END { exit !found }' "$1"
}

# The visible window titled exactly $1, and its absence.
onScreen() { xdotool search --onlyvisible --name "^$1\$"; }
gone() { ! xdotool search --onlyvisible --name "^$1\$"; }

# The first visible window titled $1, waited for up to 60 s; xdotool's search
# gives up on a window that goes away under it (a window manager's frames come
# and go), so it is asked again.
windowTitled() {
    within 60 onScreen "$1" || return 1
    onScreen "$1" | head -n 1
}

# A click at a point of window $1's client area ($2 $3: below its menu bar,
# as the layout facts give it), whose height is $4.
clickClient() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" "$2" $(($3 + HEIGHT - $4)) click 1
}

# The key ($2), by its own keycode, in the input focus of the window titled $1.
press() {
    window=$(windowTitled "$1")
    [ -n "$window" ] || fail "no $1 window to press $2 in"
    /usr/bin/python3 "$klovo_kit/presskey.py" --window "$window" "$2" || fail "could not press $2"
}

# The class half of the window's ($1) WM_CLASS; nothing if xprop read none.
wmClass() {
    # WM_CLASS(STRING) = "instance", "class"
    xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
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
