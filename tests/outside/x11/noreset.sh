#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The private X server does not reset when its last client leaves: a reset would
# drop a program connecting at that moment (the scripts' xdotool and xprop come
# and go all the time). A reset also clears the root window's properties, so a
# property set by one client must still be there for the next.
set -u
script=noreset
klovo_kit=$(cd "$(dirname "$0")/../kit" && pwd)
. "$klovo_kit/outside.sh"

for tool in Xvfb xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (make deps installs it)"
done
startPrivateX || fail "Xvfb did not start"
xprop -root -f KLOVO_NORESET 8s -set KLOVO_NORESET kept || fail "xprop could not set a property"
read=$(xprop -root KLOVO_NORESET) || fail "xprop could not read the property back"
[ "$read" = 'KLOVO_NORESET(STRING) = "kept"' ] ||
    fail "the server reset when its last client left: the root property is gone ($read)"
echo "noreset: the server kept its state after its last client left"
