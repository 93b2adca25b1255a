#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Installs the Debian packages that Klovo's make targets need, one list per purpose.
# Only what is missing is installed; nothing happens when everything is there.
# Usage: deps.sh [test] [package] [bench]
# Building and playing always; each named purpose adds its own list.
set -eu

# Building the game and playing it.
# fonts-liberation2: the font the build carries in the program.
BUILD_PACKAGES="cmake make g++ qt6-base-dev qt6-qpa-plugins libqt6gui6 fonts-liberation2"
# `make test`: the test runner, the private X servers and X tools, the validators.
TEST_PACKAGES="libqt6test6 xvfb xauth xdotool x11-utils libx11-dev desktop-file-utils appstream appstream-util"
# The only font of the DejaVu-only layout test.
TEST_PACKAGES="$TEST_PACKAGES fonts-dejavu-core"
# The real-window tests also run on Wayland, under a headless compositor.
TEST_PACKAGES="$TEST_PACKAGES weston qt6-wayland"
# The monkey: the real program under a window manager, driven through XTest.
TEST_PACKAGES="$TEST_PACKAGES openbox python3-xlib"
# `make package` and `make check-package`: building, checking and starting the .deb.
PACKAGE_PACKAGES="build-essential debhelper dpkg-dev fakeroot lintian devscripts blhc binutils xvfb xdotool autopkgtest"
# `make bench`: the benchmark's X watcher and its driver.
BENCH_PACKAGES="xvfb xauth xdotool libx11-dev python3 libxtst-dev libxdamage-dev python3-matplotlib"

PACKAGES=$BUILD_PACKAGES
for purpose in "$@"; do
    case "$purpose" in
    test) PACKAGES="$PACKAGES $TEST_PACKAGES" ;;
    package) PACKAGES="$PACKAGES $PACKAGE_PACKAGES" ;;
    bench) PACKAGES="$PACKAGES $BENCH_PACKAGES" ;;
    *)
        echo "klovo: deps.sh: unknown purpose '$purpose' (test, package or bench)" >&2
        exit 2
        ;;
    esac
done

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
    *"install ok installed"*) ;;
    *) case " $missing " in *" $package "*) ;; *) missing="$missing $package" ;; esac ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "klovo: installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run="sudo -n"
else
    echo "klovo: cannot install packages (not root, no password-less sudo)." >&2
    echo "klovo: please run: sudo apt-get install$missing" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$run apt-get update -q
# shellcheck disable=SC2086
$run apt-get install -y -q --no-install-recommends $missing
