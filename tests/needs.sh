#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a test's command when the machine has what the test needs beyond the
# build dependencies. Where something is missing, it prints one line,
# "SKIPPED: <reason>", and exits 77, which CTest counts as skipped: a packager's
# machine without Xvfb or Weston skips those tests instead of failing them. The
# command's own status is ours otherwise.
#
#   needs.sh [NEED...] -- COMMAND [ARGUMENT...]
#
# Each NEED is KIND:WHAT, optionally followed by =PACKAGE (Debian's, named in
# the reason):
#   program:NAME    a program on the PATH, or at that path
#   python:MODULE   a module that Debian's own /usr/bin/python3 imports
#   file:PATH       a file (a Qt platform plugin, say)
#   font:FAMILY     a font that fontconfig knows by that family
set -u

skip() {
    echo "SKIPPED: $*"
    exit 77
}

while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    need=${1%%=*}
    package=
    [ "$need" = "$1" ] || package=" (Debian: ${1#*=})"
    kind=${need%%:*}
    what=${need#*:}
    case "$kind" in
    program)
        command -v "$what" >/dev/null 2>&1 || skip "$what is missing$package"
        ;;
    python)
        [ -x /usr/bin/python3 ] || skip "/usr/bin/python3 is missing (Debian: python3)"
        /usr/bin/python3 -c "import $what" >/dev/null 2>&1 ||
            skip "the Python module $what is missing$package"
        ;;
    file)
        [ -e "$what" ] || skip "$what is missing$package"
        ;;
    font)
        command -v fc-list >/dev/null 2>&1 || skip "fc-list is missing (Debian: fontconfig)"
        [ -n "$(fc-list "$what" family)" ] || skip "fontconfig knows no font $what$package"
        ;;
    *)
        echo "needs.sh: unknown need '$1'" >&2
        exit 2
        ;;
    esac
    shift
done
[ $# -gt 0 ] && shift
if [ $# -eq 0 ]; then
    echo "usage: needs.sh [NEED...] -- COMMAND [ARGUMENT...]" >&2
    exit 2
fi
exec "$@"
