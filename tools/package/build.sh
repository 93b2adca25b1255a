#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Builds the Debian package from a clean copy of the working tree, so that the
# results land in one known place and the tree's own build directories stay out.
# Usage: build.sh OUTDIR
# Leaves OUTDIR/klovo_VERSION_ARCH.deb, its -dbgsym package, .buildinfo and .changes,
# and the source package (.dsc and tarball).
# The tests are left out (DEB_BUILD_OPTIONS=nocheck) unless DEB_BUILD_OPTIONS is set:
# `make test` has run them already, in two builds.
set -eu
out=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-$(nproc)}
options=${DEB_BUILD_OPTIONS-nocheck}

case "$out" in
/*) ;;
*) out=$(pwd)/$out ;;
esac
rm -rf "$out"
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
src=$out/src/klovo-$version
mkdir -p "$src"

# What git tracks or would add: a fresh clone with the changes at hand. Outside git,
# everything but build directories.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z --cached --others --exclude-standard |
        tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$src"
else
    (cd "$top" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$src"
fi

# The source package too, from the pristine copy, for lintian's source checks.
(cd "$out/src" && dpkg-source --build "klovo-$version") >"$out/source.log" 2>&1 ||
    { cat "$out/source.log" >&2; exit 1; }

profiles=
case " $options " in
*" nocheck "*) profiles=-Pnocheck ;;
esac
echo "klovo: building the package in $src"
# The log opens as a build daemon's does: blhc reads the parallelism from it, to
# tell CMake's progress lines from hidden compiler commands in interleaved output.
echo "DEB_BUILD_OPTIONS=$options parallel=$jobs" >"$out/build.log"
if ! (cd "$src" && DEB_BUILD_OPTIONS="$options parallel=$jobs" \
    dpkg-buildpackage -us -uc -b $profiles) >>"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "klovo: the package build failed; the whole log is $out/build.log" >&2
    exit 1
fi
mv "$out/src/"*.deb "$out/src/"*.buildinfo "$out/src/"*.changes "$out/src/"*.dsc \
    "$out/src/"*.tar.* "$out/"
rm -rf "$out/src"
ls "$out/"*.deb
