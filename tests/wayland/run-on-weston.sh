#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a command on Qt's wayland platform under a headless Weston of its own: a
# private runtime directory and socket, so that runs in parallel never meet and
# the desktop's own compositor is never touched. The command's status is ours.
#
#   run-on-weston.sh COMMAND [ARGUMENT...]
set -u

if [ $# -eq 0 ]; then
    echo "usage: run-on-weston.sh COMMAND [ARGUMENT...]" >&2
    exit 2
fi
if ! command -v weston >/dev/null 2>&1; then
    echo "run-on-weston: weston is missing (make deps installs it)" >&2
    exit 1
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/klovo-weston.XXXXXX") || exit 1
chmod 700 "$runtime"
socket=wayland-klovo
weston=
command=
cleanup() {
    [ -n "$command" ] && kill "$command" 2>/dev/null
    if [ -n "$weston" ]; then
        kill "$weston" 2>/dev/null
        wait "$weston" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "run-on-weston: $*" >&2
    [ -s "$runtime/weston.log" ] && sed 's/^/weston: /' "$runtime/weston.log" >&2
    exit 1
}

# No configuration of the user's, no idle blanking that would hide the windows.
startWeston() {
    rm -f "$runtime/$socket" "$runtime/$socket.lock"
    XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
        --no-config --idle-time=0 --log="$runtime/weston.log" >/dev/null 2>&1 &
    weston=$!

    # Weston is ready once its socket is there; polled, for at most 30 s.
    deadline=$(($(date +%s) + 30))
    until [ -S "$runtime/$socket" ]; do
        kill -0 "$weston" 2>/dev/null || {
            wait "$weston"
            weston=
            fail "weston ended before it was ready"
        }
        [ "$(date +%s)" -ge "$deadline" ] && fail "weston did not open its socket within 30 s"
        sleep 0.05
    done
}
startWeston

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
            echo "run-on-weston: still running ${teardownGrace} s after its last test; ended" >&2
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
# Debian 13's Weston 14.0.2 now and then crashes in wl_resource_post_event (from
# an idle callback of libweston), which takes the program's connection with it:
# the command runs once more on a fresh compositor.
if [ "$status" -ne 0 ] && ! kill -0 "$weston" 2>/dev/null; then
    wait "$weston"
    echo "run-on-weston: weston died (status $?) while the command ran; once more on a fresh one" >&2
    weston=
    startWeston
    runOnce "$@"
    status=$?
fi
if [ "$status" -ne 0 ] && grep -qF "$doubleDestroy" "$runtime/output"; then
    echo "run-on-weston: Qt's wayland client destroyed a frame callback twice; once more" >&2
    runOnce "$@"
    status=$?
fi

# Weston 14 (Debian 13) now and then crashes on an event for a client that has
# just gone (a use-after-free in its idle callbacks), as the test program leaves.
# A compositor lost during the tests fails them by itself (Qt ends the program);
# one lost only after the program's report of no failure leaves that report.
kill -0 "$weston" 2>/dev/null || {
    wait "$weston"
    westonStatus=$?
    weston=
    if [ "$status" -eq 0 ] && grep -q '^Totals: .* 0 failed' "$runtime/output"; then
        echo "run-on-weston: weston ended (status $westonStatus) after the last test; the report stands" >&2
        exit 0
    fi
    fail "weston died while the command ran (its status: $westonStatus, the command's: $status)"
}
exit "$status"
