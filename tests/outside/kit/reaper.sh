#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Ends what a run of the kit leaves behind, however the run ends: its limit in
# CTest (which ends the test's own process, not the sessions the kit made), a
# signal, a crash. The private X server, the window manager or compositor, their
# D-Bus sessions and what those start all carry the run's token in their
# environment, in KLOVO_RUN (comma-separated: a run inside a run adds its own).
#
#   reaper.sh --start PID
#
# prints KLOVO_RUN with a new token added, for the caller (process PID) to export
# before it starts anything, and leaves a reaper behind, detached (a session of
# its own, its parent gone, so that nothing that ends the caller or its process
# group ends it). Once PID has ended, the reaper ends every process whose
# environment holds the token: SIGTERM, and SIGKILL to what is still there
# after a grace, until none is left. A run that cleaned up after itself leaves
# it nothing to do.
set -u

if [ "${1:-}" = --start ] && [ $# -eq 2 ]; then
    token=klovo-run-$2-$(date +%s%N)
    # Not in its own environment: it would find itself.
    (cd / && env -u KLOVO_RUN setsid sh "$0" --reap "$2" "$token" </dev/null >/dev/null 2>&1 &)
    echo "${KLOVO_RUN:+$KLOVO_RUN,}$token"
    exit 0
fi
if [ "${1:-}" != --reap ] || [ $# -ne 3 ]; then
    echo "usage: reaper.sh --start PID" >&2
    exit 2
fi
pid=$2
token=$3
trap '' HUP INT TERM

# The process's start time (field 22 of its stat), and nothing once it has
# ended, as a zombie too: a new process that gets the number starts later.
startOf() {
    stat=
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
    # The fields after the command's name, which may hold spaces and brackets.
    # shellcheck disable=SC2086
    set -- ${stat##*) }
    [ "$1" = Z ] || [ "$1" = X ] || echo "${20}"
}

started=$(startOf "$pid")
[ -n "$started" ] || started=gone
while [ "$(startOf "$pid")" = "$started" ]; do
    sleep 0.2
done

# Every process but this one whose environment holds the token.
carriers() {
    # shellcheck disable=SC2013 # the names are /proc/N/environ
    for file in $(grep -lsF -e "$token" /proc/[0-9]*/environ); do
        found=${file#/proc/}
        found=${found%/environ}
        [ "$found" = $$ ] || echo "$found"
    done
}

# SIGTERM once to each, SIGCONT too (one stopped by the kill of its runner stays
# stopped otherwise); after 5 s, SIGKILL to what is left; given up after 60 s.
termed=" "
rounds=0
while found=$(carriers) && [ -n "$found" ] && [ "$rounds" -lt 600 ]; do
    for each in $found; do
        if [ "$rounds" -ge 50 ]; then
            kill -KILL "$each" 2>/dev/null
        else
            case "$termed" in
            *" $each "*) ;;
            *)
                kill -TERM "$each" 2>/dev/null
                kill -CONT "$each" 2>/dev/null
                termed="$termed$each "
                ;;
            esac
        fi
    done
    rounds=$((rounds + 1))
    sleep 0.1
done
