#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The real program on a private X server: a game forfeited with its close box; F2
# and Ctrl+N in the main window and in game windows, each pressed as a keyboard
# sends it; then the main window's close box while the high-score window is
# loaded, hidden. The process must then end by itself, with status 0. Twice more,
# Ctrl+Q ends the program, from a game window and from the main window.
# Waiting is polling with generous time limits; no pause is an assertion, but a
# key must have done its work long before a game would end by its own clock
# (GAME_SECONDS in the layout facts: 20).
# Usage: realexit.sh KLOVO SENDCLOSE LAYOUT [WM] (LAYOUT: the build's layout facts,
# layout.facts; WM: openbox, mutter or kwin, none unless given)
set -u
klovo=$1
sendclose=$2
layout=$3
manager=${4:-}

script=realexit
klovo_kit=$(cd "$(dirname "$0")/../kit" && pwd)
. "$klovo_kit/outside.sh"

# The program's own windows by their title: mutter 48's frames (its
# mutter-x11-frames helper) carry the client's title too, and a click placed
# from a frame's geometry misses the button.
onScreen() {
    found=
    for window in $(xdotool search --onlyvisible --class '^klovo$'); do
        [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ] && found="$found $window"
    done
    [ -n "$found" ] && echo $found | tr ' ' '\n'
}
gone() { ! onScreen "$1" >/dev/null; }

for tool in Xvfb xdotool /usr/bin/python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (make deps installs it)"
done

mainClient=$(layoutFact "$layout" MAIN_CLIENT) || fail "no MAIN_CLIENT in $layout"
mainHeight=${mainClient#* }

# The window ($1) as the program drew it, on the screen: a compositing window
# manager (mutter) sends a click only to a window it has composited, and mutter
# 48 drops a press that comes sooner, well after the window is framed and active.
drawn() { /usr/bin/python3 "$(dirname "$0")/onscreen.py" "$1"; }

# A game's button in the main window, and its window on screen instead.
play() {
    button=$(layoutFact "$layout" "SELGAME$1") || fail "no SELGAME$1 in $layout"
    main=$(onScreen Klovo | head -n 1)
    within 60 drawn "$main" || fail "$2: the main window was not drawn on the screen"
    # shellcheck disable=SC2086
    clickClient "$main" $button "$mainHeight"
    within 60 onScreen "Klovo-Game$1" || fail "$2: GAME $1 opened no game window"
    within 60 gone Klovo || fail "$2: the main window stayed on screen during GAME $1"
}

# Back in the main window: far sooner than a game's own end on its clock.
back() {
    within 8 onScreen Klovo || fail "$2 did not bring the main window back from Klovo-Game$1"
    within 8 gone "Klovo-Game$1" || fail "$2 left Klovo-Game$1 on screen"
}

# Made active by the window manager (_NET_ACTIVE_WINDOW): mapped, framed and
# given the focus, so that the first click goes to the program.
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(onScreen "$1" | head -n 1)" ]; }

start() {
    startKlovo "$klovo"
    within 60 onScreen Klovo || fail "the main window did not come up"
    [ -z "$manager" ] || within 60 active Klovo || fail "the main window was not made active"
}

# Debian 12's mutter 43, under load, now and then never composites a window it
# has just mapped: it frames, shows and focuses it, then idles (its main loop
# polls with no timeout) while the screen keeps the client area black, though
# the window itself is drawn. It is mutter's and not the program's: no step of
# the program's is missing from mutter's log, and only a later repaint of the
# window brings it to the screen, not always (a pointer over a button, whose
# help is then drawn, freed 12 of 16 such windows). Nothing a script can read
# (WM_STATE, _NET_WM_STATE, _NET_FRAME_EXTENTS, the active window, the window
# tree) differs from a run that passes, so there is nothing to wait for: this
# run is kept to the mutter whose lost click it was written for.
if [ "$manager" = mutter ] && command -v mutter >/dev/null; then
    release=$(mutter --version 2>/dev/null | sed -n 's/^mutter \([0-9]*\)\..*/\1/p' | head -n 1)
    if [ -n "$release" ] && [ "$release" -lt 48 ]; then
        echo "SKIPPED: mutter $release under load now and then never composites a newly mapped window, which stays black on the screen"
        exit 77
    fi
fi

startPrivateX || fail "Xvfb did not start"
if [ -n "$manager" ]; then
    startWindowManager "$manager" || fail "$manager did not start"
fi
start

# GAME 1, then its close box: the game is forfeited and the main window is back.
play 1 "the first game"
"$sendclose" Klovo-Game1 || fail "no Klovo-Game1 window to close"
within 60 onScreen Klovo || fail "the main window did not come back after the forfeit"
within 60 gone Klovo-Game1 || fail "the forfeited game window stayed on screen"

# F2 in the main window: a new match, in which GAME 1 can be played again.
press Klovo F2
play 1 "after F2 in the main window"
# F2 in the game window: a new match, back in the main window.
press Klovo-Game1 F2
back 1 F2
# Ctrl+N in a game window, as F2.
play 2 "after F2 in a game window"
press Klovo-Game2 ctrl+n
back 2 Ctrl+N
# Ctrl+N in the main window, once GAME 3 is played: it can be played again.
play 3 "after Ctrl+N in a game window"
"$sendclose" Klovo-Game3 || fail "no Klovo-Game3 window to close"
back 3 "the close box"
press Klovo ctrl+n
play 3 "after Ctrl+N in the main window"
press Klovo-Game3 F2
back 3 F2

# The high-score window is loaded (hidden) since the first game came back; the
# main window's close box must still end the program.
"$sendclose" Klovo || fail "no Klovo window to close"
ends "the main window's close box"

# Ctrl+Q in a game window, and in the main window.
start
play 2 "a second run"
press Klovo-Game2 ctrl+q
ends "Ctrl+Q in a game window"
start
press Klovo ctrl+q
ends "Ctrl+Q in the main window"
echo "realexit: under ${manager:-no window manager}:"
echo "realexit: F2, Ctrl+N and Ctrl+Q did their work in the main and the game windows;"
echo "realexit: klovo ended by itself with status 0 each time"
