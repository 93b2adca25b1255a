#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# skipped.sh fails, naming the tests, where a test skipped for want of a package
# that is installed, and passes where the package is missing. The planted logs
# name packages as Debian spells them (with '-', '.' and '+'); a stand-in
# dpkg-query says which are installed, whatever this machine has.
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
# dpkg-query -W -f='${Status}' PACKAGE, for the packages in $KLOVO_INSTALLED.
for package; do :; done
case " $KLOVO_INSTALLED " in
*" $package "*) printf 'install ok installed' ;;
*) echo "dpkg-query: no packages found matching $package" >&2; exit 1 ;;
esac
STANDIN
chmod +x "$work/bin/dpkg-query"
failed=0
# Runs skipped.sh on a build whose log holds the lines given after the installed
# packages; its output in $output, its status must be the first.
check() {
    expected=$1
    KLOVO_INSTALLED=$2
    shift 2
    mkdir -p "$work/build/Testing/Temporary"
    printf '%s\n' "$@" >"$work/build/Testing/Temporary/LastTest.log"
    output=$(KLOVO_INSTALLED=$KLOVO_INSTALLED PATH="$work/bin:$PATH" sh "$here/skipped.sh" "$work/build" 2>&1)
    status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "skipped-check: status $status, not $expected, with $KLOVO_INSTALLED installed, for:" >&2
        printf '  %s\n' "$@" >&2
        echo "$output" >&2
        failed=1
    fi
}
says() {
    printf '%s\n' "$output" | grep -q "$1" ||
        { echo "skipped-check: no \"$1\" in:" >&2; echo "$output" >&2; failed=1; }
}

wayland='SKIPPED: Qt'"'"'s wayland platform is missing (Debian: qt6-wayland)'
xlib='SKIPPED: Python'"'"'s Xlib is missing (Debian: python3-xlib)'
# Installed, yet skipped for want of it: each such test is named.
for installed in qt6-wayland python3-xlib; do
    check 1 "$installed" "$wayland" "$xlib" "$wayland" "1/3 Test #1: other ... Passed"
done
says "klovo: 1 test(s) skipped for want of python3-xlib, which is installed:"
says "^SKIPPED: Python's Xlib is missing (Debian: python3-xlib)$"
check 1 "libstdc++6 fonts-dejavu-core" 'SKIPPED: no font (Debian: fonts-dejavu-core, fontconfig)' \
    'SKIPPED: no library (Debian: libstdc++6)'
says "skipped for want of fonts-dejavu-core, which is installed"
says "skipped for want of libstdc++6, which is installed"
# Two tests for one package are counted as two.
check 1 "qt6-wayland" "$wayland" "$wayland" 'SKIPPED: other (Debian: qt6-waylandish)'
says "klovo: 2 test(s) skipped for want of qt6-wayland, which is installed:"
# Not installed: the skip stands, and is told.
check 0 "qt6-base-dev" "$wayland" "$xlib"
says "klovo: 1 test(s) skipped: qt6-wayland is not installed"
# Nothing skipped, or no log at all: nothing to say against the run.
check 0 "qt6-wayland" "100% tests passed"
rm -rf "$work/build"
output=$(PATH="$work/bin:$PATH" sh "$here/skipped.sh" "$work/build" 2>&1) ||
    { echo "skipped-check: a build with no log failed: $output" >&2; failed=1; }
[ "$failed" -eq 0 ] && echo "skipped-check: a skip for want of an installed package fails, a missing one stands"
exit "$failed"
