#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# `make run`'s build as a player meets it, twice: from a fresh build folder, and
# again with nothing changed, which must be over at once in a few lines. Reports
# the time and the lines each printed (what apt-get printed installing packages
# not counted). Run in the tree's top folder.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT

sh tools/deps.sh >/dev/null || exit 1
rm -rf build-run
for run in first again; do
    started=$(date +%s)
    if ! make --no-print-directory build-run >"$log" 2>&1; then
        cat "$log"
        echo "runbuild: make run's build failed" >&2
        exit 1
    fi
    lines=$(wc -l <"$log")
    echo "runbuild: make run's build, $run: $(($(date +%s) - started)) s, $lines lines"
    if grep -n -i -E 'warning|not found|could not|not validated|error' "$log"; then
        echo "runbuild: a line above would look like an error to a player" >&2
        exit 1
    fi
done
[ "$lines" -le 10 ] || { cat "$log"; echo "runbuild: $lines lines with nothing to build" >&2; exit 1; }
