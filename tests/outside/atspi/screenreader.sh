#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# What a screen reader hears of the real program, through AT-SPI on a private X
# server and a private D-Bus session (screenreader.py does the reading).
# Usage: screenreader.sh KLOVO
# Exits 77, with one line saying why, where AT-SPI or the X server is missing.
set -u
script=screenreader
skip() {
    echo "SKIPPED: $*"
    exit 77
}
command -v Xvfb >/dev/null || skip "Xvfb is missing (Debian: xvfb)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (Debian: dbus-bin)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "the AT-SPI bus is missing (Debian: at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "AT-SPI's Python bindings are missing (Debian: python3-pyatspi)"
# The real pointer moves through XTest.
/usr/bin/python3 -c 'import Xlib' 2>/dev/null || skip "X's Python bindings are missing (Debian: python3-xlib)"
here=$(cd "$(dirname "$0")" && pwd)
klovo_kit=$(cd "$here/../kit" && pwd)
. "$klovo_kit/outside.sh"
startPrivateX || fail "Xvfb did not start"
# The AT-SPI bus and its registry start on demand inside this session, and end with it.
dbus-run-session -- /usr/bin/python3 "$here/screenreader.py" "$1" 2>"$work/session.log"
status=$?
[ "$status" -eq 0 ] || grep -v 'Failed to set fd limit' "$work/session.log" >&2
exit "$status"
