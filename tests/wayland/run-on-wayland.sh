#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a command on Qt's wayland platform under a headless compositor of its own:
# a private runtime directory, socket (and, for mutter, session bus), so that runs
# in parallel never meet and the desktop's own compositor is never touched. The
# command's status is ours; a compositor that is not installed skips it (77).
#
#   run-on-wayland.sh weston|mutter|auto COMMAND [ARGUMENT...]
#
# auto is Weston, except Weston 14 (Debian 13): under load it sends a configure
# from an idle callback to an xdg_toplevel that the client has just destroyed (a
# use-after-free in libweston's xdg-shell, seen in gdb), which kills it and the
# test with it, twice in a row now and then. There the tests run on mutter,
# GNOME's compositor, which holds.
set -u

if [ $# -lt 2 ]; then
    echo "usage: run-on-wayland.sh weston|mutter|auto COMMAND [ARGUMENT...]" >&2
    exit 2
fi
compositor=$1
shift
if [ "$compositor" = auto ]; then
    compositor=weston
    case "$(weston --version 2>/dev/null)" in
    "weston 14."*) compositor=mutter ;;
    esac
fi
case "$compositor" in
weston) needed="weston=weston" ;;
mutter) needed="mutter=mutter dbus-daemon=dbus-daemon" ;;
*)
    echo "run-on-wayland: no compositor named '$compositor'" >&2
    exit 2
    ;;
esac
for need in $needed; do
    if ! command -v "${need%=*}" >/dev/null 2>&1; then
        echo "SKIPPED: ${need%=*} is missing (Debian: ${need#*=}), which the run on $compositor needs"
        exit 77
    fi
done

runtime=$(mktemp -d "${TMPDIR:-/tmp}/klovo-wayland.XXXXXX") || exit 1
chmod 700 "$runtime"
socket=wayland-klovo
server=
bus=
command=
stopServer() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    server=
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    bus=
}
cleanup() {
    [ -n "$command" ] && kill "$command" 2>/dev/null
    stopServer
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "run-on-wayland: $*" >&2
    [ -s "$runtime/$compositor.log" ] && sed "s/^/$compositor: /" "$runtime/$compositor.log" >&2
    exit 1
}

# No configuration of the user's, no idle blanking that would hide the windows.
# mutter needs a session bus; a private one, so that it never meets the
# desktop's own.
startServer() {
    rm -f "$runtime/$socket" "$runtime/$socket.lock"
    case "$compositor" in
    weston)
        XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
            --no-config --idle-time=0 --log="$runtime/weston.log" >/dev/null 2>&1 &
        server=$!
        ;;
    mutter)
        dbus-daemon --session --fork --nopidfile --address="unix:path=$runtime/bus" \
            --print-pid=1 >"$runtime/bus.pid" 2>>"$runtime/mutter.log" || fail "no session bus for mutter"
        bus=$(cat "$runtime/bus.pid")
        env -u DISPLAY XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus" \
            mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 \
            --wayland-display="$socket" >"$runtime/mutter.log" 2>&1 &
        server=$!
        ;;
    esac

    # Ready once its socket is there; polled, for at most 30 s.
    deadline=$(($(date +%s) + 30))
    until [ -S "$runtime/$socket" ]; do
        kill -0 "$server" 2>/dev/null || {
            wait "$server"
            server=
            fail "$compositor ended before it was ready"
        }
        [ "$(date +%s)" -ge "$deadline" ] && fail "$compositor did not open its socket within 30 s"
        sleep 0.05
    done
}
startServer

# Two faults of Qt 6.4's wayland client (Debian 12) strike now and then, outside
# anything a test checks: a window's frame callback destroyed twice as the
# window hides (an abort in libwayland), and a hang in the platform's teardown
# once the tests have ended. The first earns the command one more run; after the
# second, once the test program has reported its totals, that report stands.
doubleDestroy="wl_proxy_unref: Assertion \`proxy->refcount > 0' failed"
teardownGrace=20

# Wayland only: with no X display to fall back on, a missing plugin fails loudly.
runOnce() {
    env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
        "$@" >"$runtime/output" 2>&1 &
    command=$!
    finishedAt=
    while kill -0 "$command" 2>/dev/null; do
        if [ -z "$finishedAt" ]; then
            grep -q '^\*\*\*\*\*\*\*\*\* Finished testing of ' "$runtime/output" && finishedAt=$(date +%s)
        elif [ $(($(date +%s) - finishedAt)) -ge "$teardownGrace" ]; then
            kill -KILL "$command" 2>/dev/null
            wait "$command"
            command=
            cat "$runtime/output"
            echo "run-on-wayland: still running ${teardownGrace} s after its last test; ended" >&2
            grep -q '^Totals: .* 0 failed' "$runtime/output"
            return
        fi
        sleep 0.1
    done
    wait "$command"
    status=$?
    command=
    cat "$runtime/output"
    return "$status"
}

runOnce "$@"
status=$?
# A compositor lost while the command ran takes the program's connection with it:
# the command runs once more on a fresh one.
if [ "$status" -ne 0 ] && ! kill -0 "$server" 2>/dev/null; then
    wait "$server"
    echo "run-on-wayland: $compositor died (status $?) while the command ran; once more on a fresh one" >&2
    server=
    stopServer
    startServer
    runOnce "$@"
    status=$?
fi
if [ "$status" -ne 0 ] && grep -qF "$doubleDestroy" "$runtime/output"; then
    echo "run-on-wayland: Qt's wayland client destroyed a frame callback twice; once more" >&2
    runOnce "$@"
    status=$?
fi

# Weston 14 also crashes on an event for a client that has just gone, as the test
# program leaves. A compositor lost during the tests fails them by itself (Qt ends
# the program); one lost only after the program's report of no failure leaves
# that report.
kill -0 "$server" 2>/dev/null || {
    wait "$server"
    serverStatus=$?
    server=
    if [ "$status" -eq 0 ] && grep -q '^Totals: .* 0 failed' "$runtime/output"; then
        echo "run-on-wayland: $compositor ended (status $serverStatus) after the last test; the report stands" >&2
        exit 0
    fi
    fail "$compositor died while the command ran (its status: $serverStatus, the command's: $status)"
}
exit "$status"
