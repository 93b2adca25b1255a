# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers
# shellcheck shell=sh

# Sourced by the scripts that build and test in chroots (tools/checkarch.sh,
# tools/ci/release.sh): clearing what a run leaves in one, or what a run that was
# killed before its clean-up left there.

# Kills anything still running with its root in the chroot ROOT.
killInside() {
    for proc in /proc/[0-9]*; do
        link=$(readlink "$proc/root" 2>/dev/null) || continue
        case "$link" in "$1" | "$1"/*) kill -KILL "${proc#/proc/}" 2>/dev/null || true ;; esac
    done
}

# Unmounts whatever is mounted under the chroot ROOT, deepest first.
unmountUnder() {
    awk -v root="$1/" 'index($2, root) == 1 { print $2 }' /proc/mounts | sort -r |
        while read -r point; do umount "$point" 2>/dev/null || umount -l "$point"; done
}
