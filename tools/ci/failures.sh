#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# What each failed test printed, picked out of a ctest log: a run with
# --output-on-failure (the test's lines follow its result line) or a verbose,
# parallel one (each line carries the test's number, "36: …"), as a build
# daemon's log has it. The last 60 lines of each.
#
#   failures.sh LOG
set -eu
log=$1

# "The following tests FAILED:" lists them as "	 36 - test_monkey (Failed)".
awk '/The following tests FAILED:/ { on = 1; next }
     on && /^[[:space:]]+[0-9]+ - / { print $1, $3; next }
     on { on = 0 }' "$log" | sort -u |
while read -r number name; do
    echo "--- $name (test $number):"
    awk -v number="$number" -v name="$name" '
        # The verbose form.
        index($0, number ": ") == 1 { print; next }
        # The --output-on-failure form: the result line, then its output.
        $0 ~ ("Test +#" number ": " name " ") && /\*\*\*/ { on = 1; print; next }
        on && (/^ *Start +[0-9]+: / || /^ *[0-9]+\/[0-9]+ Test +#/ || /tests passed, [0-9]+ tests failed/) { on = 0 }
        on { print }' "$log" | tail -n 60
done
