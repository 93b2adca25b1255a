#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# needs.sh runs the command, with its status, when every need is met, and skips
# it (one SKIPPED line, status 77, the command never run) when one is missing.
set -u
needs="sh $(dirname "$0")/needs.sh"
failed=0
# Runs needs.sh with the arguments, its output in $output; its status must be the first.
check() {
    expected=$1
    shift
    output=$($needs "$@" 2>&1)
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "needs-check: status $status, not $expected, for: $*" >&2
        echo "$output" >&2
        failed=1
    fi
}
lines() { [ "$(printf '%s\n' "$1" | wc -l)" -eq 1 ] && printf '%s\n' "$1" | grep -q "$2"; }

# Met: the command runs, and its status is the test's.
# Python's needs where Debian's python3 is there: the build does not need it.
python=
[ -x /usr/bin/python3 ] && python=python:klovo_no_such_module
check 0 program:sh file:/ ${python:+python:os} -- true
check 3 program:sh -- sh -c 'exit 3'
# Missing: one line naming it and its package, and nothing of the command.
for need in program:klovo-no-such-program file:/klovo/no/such/file $python; do
    check 77 program:sh "$need=klovo-package" -- echo the command ran
    lines "$output" "^SKIPPED: .*klovo.*no.*such.* (Debian: klovo-package)$" ||
        { echo "needs-check: for $need: $output" >&2; failed=1; }
done
if command -v fc-list >/dev/null 2>&1; then
    check 77 "font:Klovo No Such Family" -- echo the command ran
    lines "$output" "^SKIPPED: fontconfig knows no font Klovo No Such Family$" ||
        { echo "needs-check: for the font: $output" >&2; failed=1; }
fi
[ "$failed" -eq 0 ] && echo "needs-check: met needs run the command, a missing one skips it"
exit "$failed"
