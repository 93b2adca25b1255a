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
klovo_kit=$(cd "$(dirname "$0")/../tests/outside/kit" && pwd)
. "$klovo_kit/outside.sh"

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$expected" ] || fail "$entry has no StartupWMClass"

startPrivateX || fail "Xvfb did not start"

startKlovo "$klovo"
within 60 xdotool search --onlyvisible --pid "$app" || fail "no window of klovo was mapped"
window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)

class=$(wmClass "$window")
[ -n "$class" ] || fail "no WM_CLASS could be read: $(xprop -id "$window" WM_CLASS 2>&1)"
[ "$class" = "$expected" ] || fail "the window's class is \"$class\", the desktop entry says \"$expected\""
echo "wmclass: the window's class $class matches StartupWMClass=$expected"
