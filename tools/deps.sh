#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Installs the Debian packages that Klovo's make targets need, one list per purpose.
# Only what is missing is installed; nothing happens when everything is there.
# Usage: deps.sh [test] [package] [bench] [arch] | deps.sh dist
# Building and playing always; each named purpose adds its own list. The release
# tarball (dist) is made from git's files alone and needs no build tools.
#
# Where the releases name a thing differently, an entry lists the alternatives,
# A|B: the first the release has at the version given, NAME(>=VERSION), is taken,
# unless one of them is installed already. An entry ending in ? is left out where
# the release has no such package.
set -eu
# The lists hold ? and |, never file names.
set -f

# Building the game and playing it. The xcb headers: on X, a window shown again
# waits for its window manager through Qt's own connection to the server.
BUILD_PACKAGES="cmake make g++ qt6-base-dev qt6-qpa-plugins libqt6gui6 libxcb1-dev fontconfig"
# Liberation Sans 2, the font the build carries in the program, found by fc-list:
# fonts-liberation is 2.x from Debian 13 on; Debian 12 has it as fonts-liberation2.
BUILD_PACKAGES="$BUILD_PACKAGES fonts-liberation(>=1:2)|fonts-liberation2"
# `make test`: the test runner, the private X servers and X tools, the validators
# (appstream-util is gone after Debian 13).
TEST_PACKAGES="libqt6test6 xvfb xauth xdotool x11-utils libx11-dev desktop-file-utils appstream appstream-util?"
# The only font of the DejaVu-only layout test.
TEST_PACKAGES="$TEST_PACKAGES fonts-dejavu-core"
# The real-window tests also run on Wayland, under a headless compositor: Weston,
# and mutter where Weston is 14 (tests/outside/kit/run-on-weston.sh says why).
TEST_PACKAGES="$TEST_PACKAGES weston mutter dbus-daemon qt6-wayland"
# The monkey: the real program under a window manager, driven through XTest.
TEST_PACKAGES="$TEST_PACKAGES openbox python3-xlib"
# What a screen reader hears: the AT-SPI bus and registry in a private D-Bus
# session, read through AT-SPI's Python bindings.
TEST_PACKAGES="$TEST_PACKAGES at-spi2-core python3-pyatspi"
# The screen reader itself, Orca, whose speech test_listening reads from its
# debug log (a speech server of the test's own stands in for speech-dispatcher).
TEST_PACKAGES="$TEST_PACKAGES orca"
# The desktops' own window managers for the real-window tests, GNOME's (mutter)
# and KDE's (KWin, with its usual decoration) on X11 and as Wayland compositors,
# each with a D-Bus session of its own. A release that drops one skips its runs.
TEST_PACKAGES="$TEST_PACKAGES kwin-x11? kwin-style-breeze? kwin-wayland? dbus-bin"
# `make package` and `make check-package`: building, checking and starting the .deb.
PACKAGE_PACKAGES="build-essential debhelper dpkg-dev fakeroot lintian devscripts blhc binutils xvfb xdotool"
PACKAGE_PACKAGES="$PACKAGE_PACKAGES autopkgtest python3-xlib"
# `make dist`: the tarball of git's files, compressed and summed.
DIST_PACKAGES="git tar xz-utils coreutils"
# `make check-arch`: the chroots of the build machine and of another architecture,
# and the emulator that runs the latter.
ARCH_PACKAGES="debootstrap qemu-user-static git xz-utils"
# `make bench`: the benchmark's X watcher and its driver, and the compositing
# window managers its feel is measured under (a release without KWin skips its rows).
BENCH_PACKAGES="xvfb xauth xdotool libx11-dev python3 libxtst-dev libxdamage-dev python3-matplotlib"
BENCH_PACKAGES="$BENCH_PACKAGES mutter kwin-x11? dbus-daemon dbus-bin python3-xlib"

PACKAGES=$BUILD_PACKAGES
[ "${1:-}" = dist ] && PACKAGES=$DIST_PACKAGES && shift
for purpose in "$@"; do
    case "$purpose" in
    test) PACKAGES="$PACKAGES $TEST_PACKAGES" ;;
    package) PACKAGES="$PACKAGES $PACKAGE_PACKAGES" ;;
    bench) PACKAGES="$PACKAGES $BENCH_PACKAGES" ;;
    arch) PACKAGES="$PACKAGES $ARCH_PACKAGES" ;;
    *)
        echo "klovo: deps.sh: unknown purpose '$purpose' (test, package, bench or arch)" >&2
        exit 2
        ;;
    esac
done

# NAME(>=VERSION) split into its name and its least version (empty for any).
name() { echo "${1%%(*}"; }
least() { case "$1" in *"(>="*) v=${1#*(>=} && echo "${v%)}" ;; esac; }

installed() {
    version=$(dpkg-query -W -f='${Status} ${Version}' "$(name "$1")" 2>/dev/null || true)
    case "$version" in
    *"install ok installed"*)
        [ -z "$(least "$1")" ] || dpkg --compare-versions "${version##* }" ge "$(least "$1")"
        ;;
    *) return 1 ;;
    esac
}

# The version apt would install, if the package lists know the package.
offered() {
    candidate=$(apt-cache policy "$(name "$1")" 2>/dev/null | sed -n 's/^ *Candidate: //p')
    case "$candidate" in "" | "(none)") return 1 ;; esac
    [ -z "$(least "$1")" ] || dpkg --compare-versions "$candidate" ge "$(least "$1")"
}

# The packages still to install, each entry resolved for this release; an entry
# that nothing in the package lists offers is given as it is, for apt to name.
missing() {
    for entry in $PACKAGES; do
        optional=false
        case "$entry" in *"?") optional=true && entry=${entry%"?"} ;; esac
        alternatives=$(echo "$entry" | tr '|' ' ')
        done=false
        for alternative in $alternatives; do
            installed "$alternative" && done=true && break
        done
        $done && continue
        pick=
        for alternative in $alternatives; do
            offered "$alternative" && pick=$(name "$alternative") && break
        done
        if [ -z "$pick" ]; then
            $optional && $lists_known && continue
            pick=$(name "${alternatives%% *}")
        fi
        case " $result " in *" $pick "*) ;; *) result="$result $pick" ;; esac
    done
}

# Without package lists (never updated) nothing is known to be missing from the
# release; with them, an optional package they lack is left out at once.
result=""
lists_known=false
for list in /var/lib/apt/lists/*_Packages; do
    [ -f "$list" ] && lists_known=true
done
missing
[ -z "$result" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run="sudo -n"
else
    echo "klovo: cannot install packages (not root, no password-less sudo)." >&2
    echo "klovo: please run: sudo apt-get install$result" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$run apt-get update -q >/dev/null
result=""
lists_known=true
missing
[ -z "$result" ] && exit 0
echo "klovo: installing missing Debian packages:$result"
# shellcheck disable=SC2086
$run apt-get install -y -q --no-install-recommends $result
