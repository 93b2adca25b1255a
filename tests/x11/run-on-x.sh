#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a test program on Qt's xcb platform, on a bare X server of its own with no
# window manager: what the program itself does to its windows is all there is.
# Usage: run-on-x.sh PROGRAM [ARGUMENTS...]
set -u
klovo_tools=$(cd "$(dirname "$0")/../../tools" && pwd)
. "$klovo_tools/outside.sh"
startPrivateX || { echo "run-on-x: Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
"$@"
