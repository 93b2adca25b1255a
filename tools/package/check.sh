#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Checks a package that build.sh made, as an archive and a player would meet it.
# Usage: check.sh OUTDIR AGAINDIR
# OUTDIR holds the first build; AGAINDIR receives a second one, built from another
# path, that must come out byte for byte the same.
set -u
out=$1
again=$2
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../privatex.sh"

failures=0
fail() {
    echo "check-package: FAILED: $*" >&2
    failures=$((failures + 1))
}
step() { echo "check-package: $*"; }

deb=
for candidate in "$out"/klovo_*.deb; do
    [ -f "$candidate" ] && deb=$candidate
done
[ -n "$deb" ] || { echo "check-package: no klovo_*.deb in $out (run make package)" >&2; exit 1; }

step "lintian"
# Every tag counts, down to pedantic ones; the list of those let through, each
# with its reason, is lintian-allowed.
allowed=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/lintian-allowed" | tr -s '[:space:]' ',')
allowed=${allowed%,}
if ! lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic,experimental \
    ${allowed:+--suppress-tags "$allowed"} "$out"/*.changes "$out"/*.dsc; then
    fail "lintian reported the tags above"
fi

step "file list"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$work/files"
sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/files" | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/files"; then
    fail "the package's files differ from tools/package/files (- expected, + in the package)"
fi
for field in Section:games Depends:fonts-liberation2; do
    name=${field%%:*}
    value=${field#*:}
    dpkg-deb --field "$deb" "$name" | grep -qw "$value" || fail "$name does not name $value"
done

step "hardening"
dpkg-deb --extract "$deb" "$work/root"
binary=$work/root/usr/games/klovo
[ -x "$binary" ] || fail "no executable /usr/games/klovo in the package"
# Every compiler and linker line of the build carried Debian's flags (fortify is
# seen here: a binary whose copies have no known size calls no checked variant).
blhc --bindnow "$out/build.log" || fail "the build log misses hardening flags"
# What the shipped binary shows for itself: PIE, stack protector, relro, bindnow.
# Debian 12's flags add neither control-flow protection nor stack-clash checks.
hardening-check --nofortify --nocfprotection "$binary" || fail "hardening-check"
if readelf --dynamic "$binary" | grep -E 'RPATH|RUNPATH'; then
    fail "the binary carries an RPATH or RUNPATH"
fi

step "the unpacked program"
# The upstream part of the package's version: 1.1 of 1.1-1.
version=$(dpkg-deb --field "$deb" Version)
version=${version%-*}
printf '%s\n' "klovo ${version#*:}" >"$work/version.expected"
"$binary" --version >"$work/version" 2>&1 || fail "klovo --version failed"
cmp -s "$work/version.expected" "$work/version" || fail "klovo --version printed $(cat "$work/version")"
if startPrivateX; then
    "$binary" >"$work/klovo.log" 2>&1 &
    app=$!
    if within 60 xdotool search --onlyvisible --pid "$app"; then
        window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)
        step "window \"$(xdotool getwindowname "$window")\" mapped"
    else
        fail "the unpacked klovo mapped no window: $(cat "$work/klovo.log")"
    fi
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=
else
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
fi

step "a second build, from another path"
if sh "$here/build.sh" "$again" >/dev/null; then
    for first in "$out"/*.deb; do
        second=$again/$(basename "$first")
        if cmp "$first" "$second"; then
            echo "check-package: $(basename "$first") is the same twice"
        else
            fail "$(basename "$first") differs between two builds of the same tree"
        fi
    done
else
    fail "the second build failed"
fi

if [ "$failures" -gt 0 ]; then
    echo "check-package: $failures check(s) failed" >&2
    exit 1
fi
echo "check-package: all checks passed"
