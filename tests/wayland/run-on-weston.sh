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
cleanup() {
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

# Wayland only: with no X display to fall back on, a missing plugin fails loudly.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
status=$?

kill -0 "$weston" 2>/dev/null || {
    wait "$weston"
    weston=
    fail "weston died while the command ran (its status: $status)"
}
exit "$status"
