#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The kit's three readers of the layout facts (outside.sh's layoutFact,
# layoutfacts.py, layoutfacts.h through klovo_layout_read) read every fact of the
# build's file alike, and all three refuse a fact that is missing or not numbers.
# The TEXT lines are for Python's texts() alone, which reads them whole.
#   readers.sh FACTS KLOVO_LAYOUT_READ
set -u
facts=$1
readcpp=$2
script=readers
klovo_kit=$(cd "$(dirname "$0")/.." && pwd)
. "$klovo_kit/outside.sh"

readers() {
    shell=$(layoutFact "$1" "$2") && echo "shell $shell"
    python=$(/usr/bin/python3 "$klovo_kit/layoutfacts.py" "$1" "$2" 2>/dev/null) && echo "python $python"
    cpp=$("$readcpp" "$1" "$2" 2>/dev/null) && echo "c++ $cpp"
}

names=$(sed -e 's/#.*//' "$facts" | awk 'NF && $1 != "TEXT" { print $1 }')
[ -n "$names" ] || fail "no fact in $facts"
for name in $names; do
    read=$(readers "$facts" "$name")
    first=$(printf '%s\n' "$read" | head -n 1 | cut -d ' ' -f 2-)
    [ "$(printf '%s\n' "$read" | wc -l)" -eq 3 ] || fail "$name: not every reader read it: $read"
    printf '%s\n' "$read" | cut -d ' ' -f 2- | grep -qvxF "$first" && fail "$name: the readers differ: $read"
    echo "readers: $name $first"
done

texts() {
    /usr/bin/python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import layoutfacts
for name, text in sorted(layoutfacts.texts(sys.argv[2]).items()): print(f"{name}={text}")' \
        "$klovo_kit" "$1"
}
texts "$facts" | grep -q '^HELP_EXIT=.' || fail "no help text among the build's TEXT lines"

# Facts among comments and texts; a fact that is missing; lines that are no fact
# (each in a file of its own: the Python reader refuses a whole file that holds one).
cat >"$work/facts" <<'FACTS'
# a comment
SHORT 7   # after a fact
TEXT SAYS 20 times, # and all  ok

WIDE 1 -2 30
FACTS
[ "$(texts "$work/facts")" = "SAYS=20 times, # and all  ok" ] ||
    fail "the TEXT line read as: $(texts "$work/facts")"
[ -z "$(readers "$work/facts" TEXT)$(readers "$work/facts" SAYS)" ] ||
    fail "a TEXT line read as numbers"
for case in "SHORT 7" "WIDE 1 -2 30"; do
    name=${case%% *}
    read=$(readers "$work/facts" "$name")
    expected=$(printf 'shell %s\npython %s\nc++ %s' "${case#* }" "${case#* }" "${case#* }")
    [ "$read" = "$expected" ] || fail "$name: read as: $read"
done
read=$(readers "$work/facts" MISSING)
[ -z "$read" ] || fail "MISSING: read although the file has no such fact: $read"
for line in "WORDS 1 two 3" "EMPTY" "HALF 12x"; do
    printf '%s\n' "$line" >"$work/bad"
    read=$(readers "$work/bad" "${line%% *}")
    [ -z "$read" ] || fail "'$line': read although it is no fact: $read"
done
echo "readers: the three readers agree, and refuse what is no fact"
