#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a command on Qt's wayland platform under a desktop's own compositor,
# headless, of its own: GNOME's mutter or KDE's KWin, each with a private
# runtime directory, socket, home and D-Bus session, so that runs in parallel
# never meet and the user's desktop is never touched. The command's status is
# ours; a compositor the machine lacks, or cannot run, prints
# "SKIPPED: <reason>" and gives 77.
#
#   run-on-desktop.sh mutter|kwin COMMAND [ARGUMENT...]
set -u

if [ $# -lt 2 ]; then
    echo "usage: run-on-desktop.sh mutter|kwin COMMAND [ARGUMENT...]" >&2
    exit 2
fi
compositor=$1
shift
# shellcheck source=tests/outside/kit/wayland-client.sh
. "$(dirname "$0")/wayland-client.sh"

runtime=$(mktemp -d "${TMPDIR:-/tmp}/klovo-$compositor.XXXXXX") || exit 1
chmod 700 "$runtime"
mkdir "$runtime/home"
socket=wayland-klovo
server=
command=
cleanup() {
    [ -n "$command" ] && kill "$command" 2>/dev/null
    if [ -n "$server" ]; then
        # The whole session (its process group): dbus-run-session, the bus and
        # the compositor, which outlives dbus-run-session if only that is ended.
        kill -TERM "-$server" 2>/dev/null
        wait "$server" 2>/dev/null
        kill -KILL "-$server" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "run-on-desktop: $*" >&2
    [ -s "$runtime/compositor.log" ] && sed "s/^/$compositor: /" "$runtime/compositor.log" >&2
    exit 1
}

# Whether the program's --help names the option: the releases' versions differ
# in the ones that only spare a headless run some work.
offers() { "$1" --help 2>&1 | grep -q -e "$2\b"; }

command -v dbus-run-session >/dev/null 2>&1 || skip "dbus-run-session is missing (Debian: dbus-bin)"
case "$compositor" in
mutter)
    command -v mutter >/dev/null 2>&1 || skip "mutter is missing (Debian: mutter)"
    start="mutter --headless --wayland --virtual-monitor 1024x768 --wayland-display $socket"
    offers mutter --no-x11 && start="$start --no-x11"
    ;;
kwin)
    kwin=$(command -v kwin_wayland) || skip "kwin_wayland is missing (Debian: kwin-wayland)"
    # Debian gives kwin_wayland a file capability (cap_sys_resource, to raise its
    # own limits), and a container whose bounding set lacks it refuses to run
    # the file at all. A copy carries no capability and runs the same program;
    # it must keep the name, by which KWin's own Qt platform knows it is KWin.
    if ! "$kwin" --version >/dev/null 2>&1; then
        mkdir "$runtime/bin"
        cp "$kwin" "$runtime/bin/kwin_wayland" || fail "could not copy $kwin"
        kwin=$runtime/bin/kwin_wayland
        "$kwin" --version >/dev/null 2>&1 ||
            skip "kwin_wayland does not run here, not even as a copy without its file capability"
        echo "run-on-desktop: $(command -v kwin_wayland) may not run here (its file capability);" \
            "a copy without it runs instead"
    fi
    start="$kwin --virtual --socket $socket --width 1024 --height 768"
    for option in --no-lockscreen --no-global-shortcuts --no-kactivities; do
        offers "$kwin" "$option" && start="$start $option"
    done
    ;;
*)
    echo "run-on-desktop: unknown compositor '$compositor' (mutter or kwin)" >&2
    exit 2
    ;;
esac

# A session of its own (setsid), so that the clean-up ends all of it; ready
# once its socket is there, polled for at most 60 s.
# shellcheck disable=SC2086
env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u SESSION_MANAGER \
    HOME="$runtime/home" XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$runtime/home/.config" \
    XDG_CACHE_HOME="$runtime/home/.cache" XDG_DATA_HOME="$runtime/home/.local/share" \
    setsid dbus-run-session -- $start >"$runtime/compositor.log" 2>&1 </dev/null &
server=$!
compositorReady "$compositor" 60

runner=run-on-desktop

runOnce "$@"
status=$?
runAgainOnDoubleDestroy "$status" "$@"
status=$?
kill -0 "$server" 2>/dev/null || fail "$compositor died while the command ran (the command's status: $status)"
exit "$status"
