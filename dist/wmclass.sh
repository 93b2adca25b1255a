#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The desktop entry's StartupWMClass against the WM_CLASS the program really gives
# its main window, on a private X server. Shells group windows by that class.
# Usage: wmclass.sh KLOVO DESKTOP_ENTRY
set -u
klovo=$1
entry=$2

script=wmclass
klovo_tools=$(cd "$(dirname "$0")/../tools" && pwd)
. "$klovo_tools/outside.sh"

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || fail "$entry has no StartupWMClass"

startPrivateX || fail "Xvfb did not start"

startKlovo "$klovo"
within 60 xdotool search --onlyvisible --pid "$app" || fail "no window of klovo was mapped"
window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)

# WM_CLASS(STRING) = "instance", "class"
wmclass=$(xprop -id "$window" WM_CLASS) || fail "xprop could not read WM_CLASS"
class=$(printf '%s\n' "$wmclass" | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
[ -n "$class" ] || fail "unexpected WM_CLASS: $wmclass"
[ "$class" = "$expected" ] || fail "the window's class is \"$class\", the desktop entry says \"$expected\""
echo "wmclass: $wmclass matches StartupWMClass=$expected"
