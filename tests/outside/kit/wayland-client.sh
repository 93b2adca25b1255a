# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers
# shellcheck shell=sh

# Sourced by the Wayland runners (run-on-weston.sh, run-on-desktop.sh), with the
# kit's waiting.sh: compositorReady waits for their compositor, runOnce runs the
# command as its client. They set $runtime, $socket and $runner (the name their
# messages start with) and define fail before they call them.
#
# Two faults of Qt 6.4's wayland client (Debian 12) strike now and then, outside
# anything a test checks: a window's frame callback destroyed twice as the
# window hides (an abort in libwayland), and a hang in the platform's teardown
# once the tests have ended. The first earns the command up to two more runs
# (runAgainOnDoubleDestroy); after the second, once the test program has
# reported its totals, that report stands.
doubleDestroy="wl_proxy_unref: Assertion \`proxy->refcount > 0' failed"
teardownGrace=20

# shellcheck source=tests/outside/kit/waiting.sh
. "$(dirname "$0")/waiting.sh"

# Whatever the runner starts ends with it, however it ends (reaper.sh).
KLOVO_RUN=$(sh "$(dirname "$0")/reaper.sh" --start $$) || exit 1
export KLOVO_RUN

# Waits until the compositor ($1, the process $server) opens its socket, for at
# most $2 seconds; fails naming how it did not.
compositorReady() {
    whileAlive "$server" "$2" test -S "$runtime/$socket"
    case $? in
    1) fail "$1 did not open its socket within $2 s" ;;
    2)
        server=
        fail "$1 ended before it was ready (status $ended)"
        ;;
    esac
}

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
            echo "$runner: still running ${teardownGrace} s after its last test; ended" >&2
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

# Given the first run's status: up to two more runs after the double destroy
# (in the sanitizer build it has struck twice in a row).
runAgainOnDoubleDestroy() {
    status=$1
    shift
    for again in 1 2; do
        [ "$status" -ne 0 ] && grep -qF "$doubleDestroy" "$runtime/output" || break
        echo "$runner: Qt's wayland client destroyed a frame callback twice; once more ($again of 2)" >&2
        runOnce "$@"
        status=$?
    done
    return "$status"
}
