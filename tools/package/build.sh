#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Builds the Debian package as an archive would: from the release tarball (`make dist`)
# as its orig tarball, unpacked in a folder of its own, so that the tree's own build
# directories stay out and the results land in one known place.
# Usage: build.sh OUTDIR
# Leaves OUTDIR/klovo_VERSION_ARCH.deb, its -dbgsym package, .buildinfo and .changes,
# and the source package (.dsc, orig tarball and debian tarball).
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
mkdir -p "$out/src"
tarball=$(sh "$top/tools/package/dist.sh" "$out/src")
upstream=$(basename "$tarball" .tar.xz)
upstream=${upstream#klovo-}
ln "$tarball" "$out/src/klovo_$upstream.orig.tar.xz"
tar -xJf "$tarball" -C "$out/src"
rm "$tarball" "$tarball.sha256"
src=$out/src/klovo-$upstream
# The packaging, as git tracks it in the tree (the release tarball has none).
(cd "$top" && git ls-files -z --cached debian | xargs -0 tar --no-recursion -cf -) | tar -xf - -C "$src"

profiles=
case " $options " in
*" nocheck "*) profiles=-Pnocheck ;;
esac
echo "klovo: building the package in $src"
# The log opens as a build daemon's does: blhc reads the parallelism from it, to
# tell CMake's progress lines from hidden compiler commands in interleaved output.
echo "DEB_BUILD_OPTIONS=$options parallel=$jobs" >"$out/build.log"
if ! (cd "$src" && DEB_BUILD_OPTIONS="$options parallel=$jobs" \
    dpkg-buildpackage -us -uc $profiles) >>"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "klovo: the package build failed; the whole log is $out/build.log" >&2
    exit 1
fi
mv "$out/src/"*.deb "$out/src/"*.buildinfo "$out/src/"*.changes "$out/src/"*.dsc \
    "$out/src/"*.tar.xz "$out/"
rm -rf "$out/src"
ls "$out/"*.deb
