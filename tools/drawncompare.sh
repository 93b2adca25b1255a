# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers
# shellcheck shell=sh

# Sourced by tools/checkarch.sh, and by its test (tests/drawncompare-check.sh).

# compareDrawn WORK ARCH NATIVE: the pictures and screenshots ARCH drew
# (WORK/ARCH-pictures, WORK/ARCH-screenshots) byte for byte against the native
# ones (WORK/native-...), and the pictures the cross build carries
# (WORK/cross/assets/pictures) against the native pictures; NATIVE names the
# build machine's architecture. Says what matched, prints the differences on
# stderr, and leaves the kinds that differ in $drawnDiffer ("" when all match).
# Nothing drawn at all is no match: an empty folder proves nothing.
compareDrawn() {
    drawnDiffer=""
    for kind in pictures screenshots; do
        count=$(find "$1/native-$kind" -type f 2>/dev/null | wc -l)
        if [ "$count" -gt 0 ] && diff -r "$1/native-$kind" "$1/$2-$kind" >"$1/$kind.diff" 2>&1; then
            echo "$kind: $count files, identical to $3's"
        else
            [ "$count" -gt 0 ] || echo "no native $kind in $1/native-$kind" >"$1/$kind.diff"
            cat "$1/$kind.diff" >&2
            drawnDiffer="$drawnDiffer $kind"
        fi
    done
    diff -r "$1/native-pictures" "$1/cross/assets/pictures" >/dev/null 2>&1 ||
        drawnDiffer="$drawnDiffer carried-pictures"
}
