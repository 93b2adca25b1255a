#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The desktop entry's StartupWMClass against the WM_CLASS the program really gives
# its main window, on a private X server. Shells group windows by that class.
# Usage: wmclass.sh KLOVO DESKTOP_ENTRY
set -u
klovo=$1
entry=$2

work=$(mktemp -d)
xvfb=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "wmclass: $*" >&2
    [ -s "$work/klovo.log" ] && sed 's/^/klovo: /' "$work/klovo.log" >&2
    exit 1
}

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

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || fail "$entry has no StartupWMClass"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
within 60 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$klovo" >"$work/klovo.log" 2>&1 &
app=$!
within 60 xdotool search --onlyvisible --pid "$app" || fail "no window of klovo was mapped"
window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)

# WM_CLASS(STRING) = "instance", "class"
wmclass=$(xprop -id "$window" WM_CLASS) || fail "xprop could not read WM_CLASS"
class=$(printf '%s\n' "$wmclass" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$class" ] || fail "unexpected WM_CLASS: $wmclass"
[ "$class" = "$expected" ] || fail "the window's class is \"$class\", the desktop entry says \"$expected\""
echo "wmclass: $wmclass matches StartupWMClass=$expected"
