#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The real program on a private X server: a game forfeited with its close box, a
# game left with F2, then the main window's close box while the high-score window
# is loaded, hidden. The process must then end by itself, with status 0.
# Waiting is polling with generous time limits; no pause is an assertion.
# Usage: realexit.sh KLOVO SENDCLOSE LAYOUT (the build's layout facts, layout.sh)
set -u
klovo=$1
sendclose=$2
. "$3"

script=realexit
klovo_tools=$(cd "$(dirname "$0")/../../tools" && pwd)
. "$klovo_tools/outside.sh"

onScreen() { xdotool search --onlyvisible --name "^$1\$"; }
gone() { ! xdotool search --onlyvisible --name "^$1\$"; }

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (make deps installs it)"
done

startPrivateX || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
startKlovo "$klovo"
within 60 onScreen Klovo || fail "the main window did not come up"

# A click on the main window's control whose centre (in its client area) is given.
main=$(onScreen Klovo | head -n 1)
clickMain() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    set -- $1 $KLOVO_MAIN_CLIENT
    xdotool mousemove --window "$main" "$1" $(($2 + HEIGHT - $4)) click 1
}

# GAME 1, then its close box: the game is forfeited and the main window is back.
clickMain "$KLOVO_SELGAME1"
within 60 onScreen Klovo-Game1 || fail "GAME 1 opened no game window"
within 60 gone Klovo || fail "the main window stayed on screen during the game"
"$sendclose" Klovo-Game1 || fail "no Klovo-Game1 window to close"
within 60 onScreen Klovo || fail "the main window did not come back after the forfeit"
within 60 gone Klovo-Game1 || fail "the forfeited game window stayed on screen"

# GAME 2, left with F2: a new match.
clickMain "$KLOVO_SELGAME2"
within 60 onScreen Klovo-Game2 || fail "GAME 2 opened no game window"
game2=$(onScreen Klovo-Game2 | head -n 1)
xdotool windowfocus --sync "$game2" key F2
within 60 onScreen Klovo || fail "F2 did not bring the main window back"
within 60 gone Klovo-Game2 || fail "F2 left the game window on screen"

# The high-score window is loaded (hidden) since the first game came back; the
# main window's close box must still end the program.
"$sendclose" Klovo || fail "no Klovo window to close"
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
[ "$status" -eq 0 ] || fail "klovo ended with status $status (143: still running after 60 s)"
echo "realexit: klovo ended by itself with status 0"
