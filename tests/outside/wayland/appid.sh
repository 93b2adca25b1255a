#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The real program as a native Wayland client (run by the kit's run-on-weston.sh and run-on-desktop.sh): its main
# window is an xdg toplevel that carries the application id, by which desktops
# find the desktop entry and its icon, and it maps with a buffer of its own.
#
#   appid.sh KLOVO APPLICATION-ID
set -u
klovo=$1
appId=$2
# shellcheck source=tests/outside/kit/waiting.sh
. "$(dirname "$0")/../kit/waiting.sh"

work=$(mktemp -d) || exit 1
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "appid: $*" >&2
    [ -s "$work/protocol.log" ] && grep -E 'xdg_toplevel|xdg_wm_base|wl_surface[@#][0-9]+\.attach' \
        "$work/protocol.log" | sed 's/^/klovo: /' >&2
    exit 1
}

# The client's side of the protocol, one request or event a line. libwayland 1.21
# writes objects as xdg_toplevel@16, 1.23 as xdg_toplevel#16 after the queue's
# name ({Default Queue}): both are read.
WAYLAND_DEBUG=client "$klovo" >/dev/null 2>"$work/protocol.log" &
app=$!

# Mapped: a buffer attached after the first configure was acknowledged. Polled,
# for at most 60 s.
mapped() { sed -n '/ack_configure/,$p' "$work/protocol.log" | grep -q '\.attach(wl_buffer'; }
whileAlive "$app" 60 mapped
case $? in
1) fail "no window mapped within 60 s" ;;
2)
    app=
    fail "klovo ended (status $ended) before its window mapped"
    ;;
esac

grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Klovo")' "$work/protocol.log" ||
    fail "no toplevel titled Klovo"
ids=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$work/protocol.log" | sort -u)
[ -n "$ids" ] || fail "no toplevel was given an application id"
[ "$ids" = "$appId" ] || fail "application id \"$ids\", not \"$appId\""

echo "appid: a native Wayland window titled Klovo, application id $appId"
