#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a command on Qt's wayland platform under a headless Weston of its own: a
# private runtime directory and socket, so that runs in parallel never meet and
# the desktop's own compositor is never touched. The command's status is ours.
#
#   run-on-weston.sh COMMAND [ARGUMENT...]
#
# Weston 14 (Debian 13) is the exception: under load it sends a configure from
# an idle callback to an xdg_toplevel that the client has just destroyed (a
# use-after-free in libweston's xdg-shell, seen in gdb), which kills it and the
# test with it, twice in a row now and then. There the command runs under
# mutter, GNOME's compositor, which holds (run-on-desktop.sh).
set -u

if [ $# -eq 0 ]; then
    echo "usage: run-on-weston.sh COMMAND [ARGUMENT...]" >&2
    exit 2
fi
case "$(weston --version 2>/dev/null)" in
"weston 14."*)
    echo "run-on-weston: Weston 14 crashes under load; the command runs under mutter"
    exec sh "$(dirname "$0")/run-on-desktop.sh" mutter "$@"
    ;;
esac
# The tier's check has found weston; a run of this script by hand may not.
command -v weston >/dev/null 2>&1 || { echo "SKIPPED: weston is missing (Debian: weston)"; exit 77; }

# shellcheck source=tests/outside/kit/wayland-client.sh
. "$(dirname "$0")/wayland-client.sh"
runtime=$(mktemp -d "${TMPDIR:-/tmp}/klovo-weston.XXXXXX") || exit 1
chmod 700 "$runtime"
socket=wayland-klovo
server=
command=
stopServer() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    server=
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
    echo "run-on-weston: $*" >&2
    [ -s "$runtime/weston.log" ] && sed "s/^/weston: /" "$runtime/weston.log" >&2
    exit 1
}

# No configuration of the user's, no idle blanking that would hide the windows.
startServer() {
    rm -f "$runtime/$socket" "$runtime/$socket.lock"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
        --no-config --idle-time=0 --log="$runtime/weston.log" >/dev/null 2>&1 &
    server=$!

    # Ready once its socket is there; polled, for at most 30 s.
    compositorReady weston 30
}
startServer

runner=run-on-weston

runOnce "$@"
status=$?
# A compositor lost while the command ran takes the program's connection with it:
# the command runs once more on a fresh one.
if [ "$status" -ne 0 ] && ! kill -0 "$server" 2>/dev/null; then
    wait "$server"
    echo "run-on-weston: weston died (status $?) while the command ran; once more on a fresh one" >&2
    server=
    stopServer
    startServer
    runOnce "$@"
    status=$?
fi
runAgainOnDoubleDestroy "$status" "$@"
status=$?

# A Weston that crashes on an event for a client that has just gone, as the test
# program leaves. A compositor lost during the tests fails them by itself (Qt ends
# the program); one lost only after the program's report of no failure leaves
# that report.
kill -0 "$server" 2>/dev/null || {
    wait "$server"
    serverStatus=$?
    server=
    if [ "$status" -eq 0 ] && grep -q '^Totals: .* 0 failed' "$runtime/output"; then
        echo "run-on-weston: weston ended (status $serverStatus) after the last test; the report stands" >&2
        exit 0
    fi
    fail "weston died while the command ran (its status: $serverStatus, the command's: $status)"
}
exit "$status"
