#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Installs the Debian packages that building, running and testing Klovo need.
# Only what is missing is installed; nothing happens when everything is there.
# With arguments, installs those packages instead (the packaging and benchmark
# tools, which building and testing do not need).
set -eu

PACKAGES="cmake make g++ qt6-base-dev libqt6test6 qt6-qpa-plugins libqt6gui6 fonts-liberation xvfb xauth xdotool libx11-dev desktop-file-utils appstream"
# The monkey: the real program under a window manager, driven through XTest.
PACKAGES="$PACKAGES openbox python3-xlib"
[ $# -gt 0 ] && PACKAGES="$*"

missing=""
for package in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $package" ;;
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
