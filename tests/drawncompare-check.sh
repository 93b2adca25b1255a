#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# check-arch's comparison of what another architecture drew with the native
# drawing (tools/drawncompare.sh), on planted folders: the same files pass, and
# a changed, missing or extra file, or nothing drawn, fails and is named.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../tools/drawncompare.sh
. "$here/../tools/drawncompare.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# A fresh work folder where arm64 drew what the native build drew.
plant() {
    rm -rf "$work/w"
    for folder in native-pictures native-screenshots arm64-pictures arm64-screenshots \
        cross/assets/pictures; do
        mkdir -p "$work/w/$folder"
    done
    for folder in native-pictures arm64-pictures cross/assets/pictures; do
        printf 'wall\n' >"$work/w/$folder/wall.png"
        printf 'ball\n' >"$work/w/$folder/ball.png"
    done
    for folder in native-screenshots arm64-screenshots; do
        printf 'main\n' >"$work/w/$folder/main-window.png"
    done
}
# Compares the planted folders: the kinds that must differ come first.
check() {
    expected=$1
    compareDrawn "$work/w" arm64 amd64 >"$work/said" 2>"$work/diff"
    said=$(cat "$work/said")
    if [ "$drawnDiffer" != "$expected" ]; then
        echo "drawncompare-check: differ \"$drawnDiffer\", not \"$expected\", after: $2" >&2
        cat "$work/diff" >&2
        failed=1
    fi
}

plant
check "" "nothing changed"
[ "$said" = "pictures: 2 files, identical to amd64's
screenshots: 1 files, identical to amd64's" ] ||
    { echo "drawncompare-check: a match said: $said" >&2; failed=1; }
plant
printf 'wall, one pixel off\n' >"$work/w/arm64-pictures/wall.png"
check " pictures" "a picture changed"
grep -q "wall.png" "$work/diff" || { echo "drawncompare-check: the change unnamed" >&2; failed=1; }
plant
rm "$work/w/arm64-screenshots/main-window.png"
check " screenshots" "a screenshot missing"
plant
printf 'extra\n' >"$work/w/arm64-screenshots/extra.png"
check " screenshots" "a screenshot more"
plant
printf 'drawn elsewhere\n' >"$work/w/cross/assets/pictures/ball.png"
check " carried-pictures" "a carried picture changed"
plant
rm -r "$work/w/arm64-pictures"
check " pictures" "nothing drawn on arm64"
plant
rm "$work/w"/native-screenshots/* "$work/w"/arm64-screenshots/*
check " screenshots" "no screenshots on either"
[ "$failed" -eq 0 ] && echo "drawncompare-check: the same drawing passes, a changed one fails"
exit "$failed"
