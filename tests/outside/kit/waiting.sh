# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers
# shellcheck shell=sh

# Sourced by the shell scripts of the outside runs (outside.sh, and the Wayland
# runners, which have their own clean-up): waiting for a condition with a
# deadline, never for a fixed time. Nothing runs at sourcing.

# Runs the command until it succeeds, for at most the given seconds.
within() {
    waitSeconds=$1
    shift
    waitDeadline=$(($(date +%s) + waitSeconds))
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$waitDeadline" ] && return 1
        sleep 0.1
    done
}

# As within, for as long as the process $1 (a child of the script) lives:
# 0 once the command succeeded, 1 at the deadline, 2 once the process ended,
# whose status is then in $ended.
whileAlive() {
    waitPid=$1
    waitSeconds=$2
    shift 2
    waitDeadline=$(($(date +%s) + waitSeconds))
    until "$@" >/dev/null 2>&1; do
        if ! kill -0 "$waitPid" 2>/dev/null; then
            wait "$waitPid"
            ended=$?
            return 2
        fi
        [ "$(date +%s)" -ge "$waitDeadline" ] && return 1
        sleep 0.05
    done
}
