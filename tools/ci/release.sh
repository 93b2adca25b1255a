#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# One Debian release, from nothing, in a fresh minimal chroot (run as root):
#   1. a build daemon's build: Build-Depends alone installed (apt-get build-dep),
#      then dpkg-buildpackage -b with the tests, as an unprivileged user;
#   2. unless --build-only, in the same chroot: `make run`'s build
#      (tools/ci/runbuild.sh), the README's `make test`, then `make check-package`,
#      as a player or developer of that release runs them.
#
#   release.sh [--build-only] RELEASE
#
# RELEASE is a Debian suite (bookworm, trixie, sid). The chroot is made under $KLOVO_CHROOTS (/var/tmp/klovo-chroots unless set) from the
# machine's own Debian mirror; at exit everything mounted is unmounted and the
# chroot removed (KLOVO_KEEP_CHROOT=1 keeps it), its logs ($root.*.log) kept.
set -eu

buildOnly=false
if [ "${1:-}" = --build-only ]; then
    buildOnly=true
    shift
fi
release=$1
top=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-$(nproc)}
root=${KLOVO_CHROOTS:-/var/tmp/klovo-chroots}/$release
# The process id of the run that has the chroot.
owner="$root.owner"

say() { echo "ci[$release]: $*"; }

# The first X display number the chroot's servers may take (KLOVO_DISPLAY_BASE,
# read by tests/outside/kit/privatex.py): each release's chroot its own hundred
# from 1000, as they share the host's abstract sockets (the host's own servers
# pick from 0 up), so that chroots of two releases never meet.
displayBase=1000
for known in bookworm trixie sid; do
    [ "$known" = "$release" ] && break
    displayBase=$((displayBase + 100))
done
[ "$known" = "$release" ] || { echo "ci: unknown release $release (bookworm, trixie or sid)" >&2; exit 2; }

# The mirror the machine itself installs from: the first Debian archive named in
# its apt sources, one-line or deb822 form.
mirror() {
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk '
            /^[[:space:]]*deb[[:space:]]/ {
                for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; break }
            }
            /^URIs:/ { print $2 }
        ' "$file"
    done | grep -v -e security -e '^$' | grep '/debian/\?$' | head -n 1
}
archive=$(mirror)
archive=${archive:-http://deb.debian.org/debian}

. "$top/tools/chroot.sh"

mounted=""
unmountAll() {
    status=$?
    # What the steps left running inside (a stray server) goes first.
    killInside "$root"
    for point in $mounted; do
        umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
    done
    mounted=""
    # The chroot goes too, its logs beside it stay; never while anything is still
    # mounted in it, and never across into another file system.
    if [ -z "${KLOVO_KEEP_CHROOT:-}" ] && [ -d "$root" ] && ! grep -q " $root/" /proc/mounts; then
        rm -rf --one-file-system "$root"
        rm -f "$owner"
    fi
    exit "$status"
}
trap unmountAll EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mountIn() {
    mkdir -p "$root$3"
    mount -t "$1" "$2" "$root$3"
    mounted="$root$3 $mounted"
}

# Fresh every time. A chroot left by an earlier run is removed; one whose run was
# killed before its clean-up (a session cut short) still has its mounts, which go
# first. One that a live run still uses is left alone, and this run stops.
if [ -d "$root" ]; then
    if [ -f "$owner" ] && pid=$(cat "$owner") && [ -n "$pid" ] && [ "$pid" != $$ ] &&
        tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q 'release\.sh'; then
        echo "ci[$release]: $root is in use by another run (process $pid); not touching it" >&2
        trap - EXIT
        exit 1
    fi
    if grep -q " $root/" /proc/mounts; then
        say "$root was left mounted by a run that was killed; unmounting it"
        killInside "$root"
        unmountUnder "$root"
    fi
    if grep -q " $root/" /proc/mounts; then
        echo "ci[$release]: $root still has mounts; not removing it" >&2
        exit 1
    fi
    rm -rf --one-file-system "$root"
fi
mkdir -p "$(dirname "$root")"
echo $$ >"$owner"

say "debootstrap $release from $archive"
started=$(date +%s)
# build-essential is what a build daemon has before Build-Depends. A download cut
# short by the network is tried once more, from nothing.
for attempt in 1 2; do
    if debootstrap --variant=minbase --include=build-essential "$release" "$root" "$archive" \
        >"$root.debootstrap.log" 2>&1; then
        break
    fi
    tail -n 30 "$root.debootstrap.log" >&2
    [ "$attempt" -eq 1 ] || { echo "ci[$release]: FAILED: debootstrap, twice" >&2; exit 1; }
    say "debootstrap failed; once more"
    # What it had mounted in the chroot (/proc, /sys) goes first.
    unmountUnder "$root"
    rm -rf --one-file-system "$root"
done
say "debootstrap took $(($(date +%s) - started)) s"

if [ "$release" = sid ] || [ "$release" = unstable ]; then
    # The mirror's unstable may carry a Release file past its Valid-Until date;
    # apt would then refuse the lists.
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99klovo-valid-until"
fi
# No recommended packages, as a build daemon; no service starts in the chroot.
echo 'APT::Install-Recommends "false";' >"$root/etc/apt/apt.conf.d/99klovo-no-recommends"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

mountIn proc proc /proc
mountIn sysfs sys /sys
mount --bind /dev "$root/dev"
mounted="$root/dev $mounted"
mountIn devpts devpts /dev/pts
mountIn tmpfs tmpfs /dev/shm
# The chroot's own /tmp: its X servers' lock files and sockets stay its own.
mountIn tmpfs tmpfs /tmp

# The tree as committed, twice: one for the build daemon, one for the developer.
mkdir -p "$root/build" "$root/root"
git -C "$top" archive --format=tar --prefix=klovo/ HEAD | tar -xf - -C "$root/build"
git clone -q "$top" "$root/root/klovo"

inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive KLOVO_DISPLAY_BASE="$displayBase" JOBS="$jobs" "$@"; }

say "apt-get build-dep"
started=$(date +%s)
inside sh -c 'apt-get update -q >/dev/null && cd /build/klovo && apt-get build-dep -y -q ./' \
    >"$root.build-dep.log" 2>&1 || { tail -n 30 "$root.build-dep.log" >&2; exit 1; }
say "Build-Depends installed in $(($(date +%s) - started)) s"

say "dpkg-buildpackage -b, tests on, as an unprivileged user"
started=$(date +%s)
inside useradd --create-home builder
chroot "$root" chown -R builder: /build
if ! inside runuser -u builder -- env HOME=/home/builder \
    DEB_BUILD_OPTIONS="parallel=$jobs" sh -c 'cd /build/klovo && dpkg-buildpackage -us -uc -b' \
    >"$root.buildd.log" 2>&1; then
    { sh "$top/tools/ci/failures.sh" "$root.buildd.log"; tail -n 40 "$root.buildd.log"; } >&2
    echo "ci[$release]: FAILED: the build daemon's build (whole log: $root.buildd.log)" >&2
    exit 1
fi
grep -E '^[0-9]+% tests passed|tests failed out of' "$root.buildd.log" | sed "s/^/ci[$release]: buildd: /"
say "the build daemon's build passed in $(($(date +%s) - started)) s"

$buildOnly && exit 0

# Then as the README has it: git and make first, root for apt-get.
inside apt-get install -y -q git make >/dev/null
say "make run's build"
if ! inside sh -c 'cd /root/klovo && sh tools/ci/runbuild.sh' >"$root.run.log" 2>&1; then
    cat "$root.run.log"
    echo "ci[$release]: FAILED: make run's build" >&2
    exit 1
fi
sed "s/^/ci[$release]: /" "$root.run.log"
# Both, whatever the first gave.
failed=""
for target in test check-package; do
    say "make $target"
    started=$(date +%s)
    if inside sh -c "cd /root/klovo && make $target"; then
        say "make $target passed in $(($(date +%s) - started)) s"
    else
        echo "ci[$release]: FAILED: make $target, after $(($(date +%s) - started)) s" >&2
        failed="$failed $target"
    fi
done
[ -z "$failed" ]
