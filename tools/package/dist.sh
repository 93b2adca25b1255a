#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Writes the release tarball that distributions build from: OUTDIR/klovo-VERSION.tar.xz
# and its SHA-256 beside it, OUTDIR/klovo-VERSION.tar.xz.sha256.
# Usage: dist.sh OUTDIR
# It holds the files git tracks, as they are in the working tree, so nothing of a
# build tree can slip in, and leaves out debian/: a distribution brings its own
# packaging (Debian's comes as the package's debian tarball). The same files give
# the same bytes: names sorted, owner root, modes as git keeps them, and every time
# stamp the release day's (KLOVO_RELEASE_DATE, which debian/changelog's agrees with).
set -eu
out=$1
top=$(cd "$(dirname "$0")/../.." && pwd)

git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "klovo: dist: $top is not a git working tree" >&2; exit 1; }

version=$(sed -n 's/^project(Klovo VERSION \([^ ]*\) .*/\1/p' "$top/CMakeLists.txt")
[ -n "$version" ] || { echo "klovo: dist: no version in CMakeLists.txt's project()" >&2; exit 1; }
released=$(sed -n 's/^set(KLOVO_RELEASE_DATE \([0-9-]*\))$/\1/p' "$top/dist/CMakeLists.txt")
[ -n "$released" ] || { echo "klovo: dist: no KLOVO_RELEASE_DATE in dist/CMakeLists.txt" >&2; exit 1; }
epoch=$(date -u -d "$released 00:00:00" +%s)

mkdir -p "$out"
out=$(cd "$out" && pwd)
tarball=$out/klovo-$version.tar.xz
# The steps' files, gone whether the tarball was made or not: a failed run
# leaves nothing behind in OUTDIR.
trap 'rm -f "$tarball.list" "$tarball.present" "$tarball.tar" "$tarball.tmp" "$tarball.sha256.tmp"' EXIT
for tool in xz tar sha256sum; do
    command -v "$tool" >/dev/null 2>&1 ||
        { echo "klovo: dist: $tool is missing (make dist installs it)" >&2; exit 1; }
done
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
    echo "klovo: dist: the tree has changes that are not committed; they are in $tarball" >&2
fi

# Tracked files that the working tree still has (a deletion not yet committed is
# left out, as the next commit will leave it out).
(cd "$top" && git ls-files -z --cached) | grep -zv '^debian/' >"$tarball.list"
(cd "$top" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) \
    <"$tarball.list" >"$tarball.present"
(cd "$top" && LC_ALL=C tar --sort=name --format=gnu --transform "s,^,klovo-$version/," \
    --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode='u=rwX,go=rX' \
    -cf - --no-recursion --null --files-from="$tarball.present") >"$tarball.tar"
xz -9 --threads=1 --check=crc64 --stdout "$tarball.tar" >"$tarball.tmp"
(cd "$out" && sha256sum "klovo-$version.tar.xz.tmp" | sed 's/\.tmp$//' >"klovo-$version.tar.xz.sha256.tmp")
mv "$tarball.tmp" "$tarball"
mv "$tarball.sha256.tmp" "$tarball.sha256"
echo "$tarball"
