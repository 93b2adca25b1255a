#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# A stand-in for the program that fails the way KLOVO_STANDIN says, for the
# monkey to catch: crash (a signal), report (a sanitizer's log), hang (alive
# with no window), wmlost (the window manager loses its X connection).
case ${KLOVO_STANDIN:-} in
crash)
    sleep 1
    kill -SEGV $$
    ;;
report)
    path=$(echo "$ASAN_OPTIONS" | tr ':' '\n' | sed -n 's/^log_path=//p')
    echo "ERROR: AddressSanitizer: heap-use-after-free" >"$path.$$"
    exit 1
    ;;
hang)
    exec sleep 600
    ;;
wmlost)
    # Closes the window manager's own X connection, as a server does when
    # that connection breaks, then ends as a program does.
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$check" ] && xkill -id "$check" >/dev/null 2>&1
    exit 0
    ;;
esac
exit 3
