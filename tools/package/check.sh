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

klovo_kit=$(cd "$here/../../tests/outside/kit" && pwd)
. "$klovo_kit/outside.sh"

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
# Every tag counts, down to pedantic ones. lintian-allowed lists the findings let
# through, each with its reason: a tag, or a tag and the start of what follows it.
lintian --pedantic --display-info --display-experimental --show-overrides --fail-on none \
    "$out"/*.changes >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian did not run"; }
grep -E '^[EWIPX]: ' "$work/lintian" | sed 's/^[EWIPX]: [^ ]*\( source\)\{0,1\}: //' >"$work/tags"
sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$here/lintian-allowed" >"$work/allowed"
if ! awk 'NR == FNR { allowed[++n] = $0; next }
    { for (i = 1; i <= n; i++) {
          p = allowed[i]
          if (index($0, p) == 1 && (length($0) == length(p) || substr($0, length(p) + 1, 1) == " ")) next
      }
      print; bad = 1 }
    END { exit bad }' "$work/allowed" "$work/tags" >"$work/unexpected"; then
    cat "$work/lintian"
    fail "lintian reported: $(tr '\n' ';' <"$work/unexpected")"
fi
# The metainfo override holds for a missing homepage only: whatever else the same
# validator finds in the unpacked package must still fail.
if grep -q '^O: klovo: appstream-metadata-validation-failed' "$work/lintian"; then
    dpkg-deb --extract "$deb" "$work/appstream"
    appstreamcli validate-tree --no-net --format=yaml "$work/appstream" >"$work/appstream.yaml" 2>&1
    # AppStream 1.0 writes YAML (- tag: x), 1.2 a JSON-like form ("tag": "x").
    awk '{ line = $0; gsub(/["{},]/, "", line); sub(/^[ -]*/, "", line) }
        line ~ /^tag: / { tag = substr(line, 6) }
        line ~ /^severity: / && substr(line, 11) != "pedantic" { print tag }' \
        "$work/appstream.yaml" | sort -u >"$work/appstream.found"
    if [ "$(cat "$work/appstream.found")" != url-homepage-missing ]; then
        cat "$work/appstream.yaml"
        fail "the metainfo's override covers url-homepage-missing only; appstreamcli found: $(tr '\n' ' ' <"$work/appstream.found")"
    fi
fi

step "file list"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$work/files"
sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/files" | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/files"; then
    fail "the package's files differ from tools/package/files (- expected, + in the package)"
fi
for field in Section:games Depends:fonts-liberation Depends:fonts-liberation2; do
    name=${field%%:*}
    value=${field#*:}
    dpkg-deb --field "$deb" "$name" | grep -qw "$value" || fail "$name does not name $value"
done

step "hardening"
dpkg-deb --extract "$deb" "$work/root"
binary=$work/root/usr/games/klovo
[ -x "$binary" ] || fail "no executable /usr/games/klovo in the package"
# Every compiler and linker line of the build carried Debian's flags.
blhc --bindnow "$out/build.log" || fail "the build log misses hardening flags"
# What the shipped binary shows for itself, all that this release's build flags
# give it: PIE, stack protector, fortify, relro, bindnow and, where the flags carry
# -fcf-protection (Debian 13 on), control-flow protection. Stack-clash protection
# is in the flags from Debian 13 on, but hardening-check finds it only in functions
# with large frames, and Klovo has none: it reports "unknown", not a failure.
skips=
flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
case " $flags " in
*" -fcf-protection "*)
    # hardening-check looks for the IBT and SHSTK property of the whole binary,
    # which the linker sets only when every object has it, and Debian's glibc
    # startup files (Scrt1.o, crti.o) have none: no binary linked on Debian shows
    # it. What -fcf-protection gives is seen in the code: endbr64 opens functions.
    skips="$skips --nocfprotection"
    objdump -d --no-show-raw-insn "$binary" >"$work/code"
    marks=$(grep -c '[[:space:]]endbr64' "$work/code")
    functions=$(grep -c '>:$' "$work/code")
    step "control-flow protection: $marks endbr64 marks for $functions functions (the IBT/SHSTK property is left to Debian's glibc)"
    [ "$marks" -gt $((functions / 2)) ] || fail "the code has $marks endbr64 marks for $functions functions"
    ;;
*)
    step "control-flow protection not checked: this release's build flags have no -fcf-protection (dpkg adds it from 1.22, Debian 13)"
    skips="$skips --nocfprotection"
    ;;
esac
# Newer hardening-checks ask for AArch64's branch protection (BTI, PAC) on every
# architecture.
if [ "$(dpkg --print-architecture)" != arm64 ] && hardening-check --help 2>&1 | grep -q -- --nobranchprotection; then
    step "branch protection not checked: it is AArch64's, and this is $(dpkg --print-architecture)"
    skips="$skips --nobranchprotection"
fi
# shellcheck disable=SC2086
hardening-check $skips "$binary" || fail "hardening-check"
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
    startKlovo "$binary"
    if within 60 xdotool search --onlyvisible --pid "$app"; then
        window=$(xdotool search --onlyvisible --pid "$app" | head -n 1)
        step "window \"$(xdotool getwindowname "$window")\" mapped"
        # Ctrl+Q as a keyboard sends it ends the program, with status 0.
        /usr/bin/python3 "$klovo_kit/presskey.py" --window "$window" ctrl+q || fail "could not press Ctrl+Q"
        ends "Ctrl+Q"
    else
        fail "the unpacked klovo mapped no window: $(cat "$work/klovo.log")"
    fi
    if [ -n "$app" ]; then
        kill "$app" 2>/dev/null
        wait "$app" 2>/dev/null
        app=
    fi
else
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
fi

step "the autopkgtest, on this machine"
# The null runner installs the package here, with what its test needs, and tests it
# as installed; a klovo that was not installed before is removed again.
if [ "$(id -u)" -ne 0 ]; then
    fail "the autopkgtest installs the package: run make check-package as root"
else
    installed=$(dpkg-query -W -f '${Status}' klovo 2>/dev/null || true)
    if autopkgtest --output-dir "$work/autopkgtest" "$deb" "$out"/klovo_*.dsc -- null \
        >"$work/autopkgtest.log" 2>&1; then
        sed -n 's/^play: /check-package: autopkgtest: /p' "$work/autopkgtest/play-stdout" 2>/dev/null
        grep -E '^play +PASS' "$work/autopkgtest/summary" >/dev/null || fail "the autopkgtest ran no play test"
    else
        cat "$work/autopkgtest.log" >&2
        # What the test itself said, which the runner's log may leave out.
        for printed in play-stdout play-stderr; do
            [ -s "$work/autopkgtest/$printed" ] && sed "s/^/$printed: /" "$work/autopkgtest/$printed" >&2
        done
        fail "the autopkgtest failed"
    fi
    case "$installed" in
    *"install ok installed"*) ;;
    *) dpkg --purge klovo >/dev/null ;;
    esac
fi

step "the release tarball"
orig=$(ls "$out"/klovo_*.orig.tar.xz)
if tar -tJf "$orig" | grep -E '^[^/]*/(build|obj-|debian/)'; then
    fail "the release tarball holds build trees or debian/"
fi
step "$(basename "$orig"): $(tar -tJf "$orig" | wc -l) files, $(tar -tJf "$orig" | cut -d/ -f1 | sort -u | tr '\n' ' ')"

step "the tree's own source package, as dpkg-buildpackage -S makes it"
# After `make test` the tree holds build trees of over 100 MB; none may go in.
top=$(cd "$here/../.." && pwd)
mkdir "$work/source"
tarball=$(sh "$here/dist.sh" "$work/source" 2>/dev/null)
mv "$tarball" "$work/source/klovo_${version#*:}.orig.tar.xz"
if (cd "$work/source" && dpkg-source -b "$top") >"$work/source.log" 2>&1; then
    if tar -tJf "$work/source/"klovo_*.debian.tar.xz | grep -v '^debian/'; then
        fail "the debian tarball holds more than debian/"
    fi
    size=$(du -cb "$work/source/"klovo_*.orig.tar.xz "$work/source/"klovo_*.debian.tar.xz | tail -n 1 | cut -f 1)
    [ "$size" -lt 2000000 ] || fail "the tree's source package is $size bytes"
    step "source package of $size bytes"
else
    cat "$work/source.log" >&2
    fail "dpkg-source could not build the tree's source package"
fi

step "a second build, from another path"
if sh "$here/build.sh" "$again" >/dev/null; then
    # The release tarball too: the same tree gives the same bytes.
    for first in "$out"/*.deb "$out"/*.orig.tar.xz; do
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
