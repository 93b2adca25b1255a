#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Klovo on another architecture (run as root; `make check-arch ARCH=...`):
#   1. cross-built on this machine's architecture, in a Debian 12 chroot of it
#      with the cross toolchain (the foreign architecture is added there, never
#      on this machine), tests included;
#   2. run in a Debian 12 chroot of ARCH, through qemu-user and binfmt_misc
#      (i386 runs natively): the offscreen tests, with their time limits scaled
#      for the emulator;
#   3. its pictures (drawn by ARCH's own drawpictures) and the README's
#      screenshots (rendered by ARCH's klovo_screenshots) compared byte for byte
#      with a native build's.
#
#   checkarch.sh [--chroots-only] ARCH      ARCH: arm64, armhf, s390x or i386
#
# --chroots-only makes the two chroots ready and stops: CI makes them while its
# first steps run, as their making mostly waits on the network and the disk.
#
# The chroots stay under $KLOVO_CHROOTS (/var/tmp/klovo-chroots unless set) and
# are used again by the next run; each step prints how long it took.
set -eu

chrootsOnly=false
if [ "${1:-}" = --chroots-only ]; then
    chrootsOnly=true
    shift
fi
arch=${1:-}
case "$arch" in
arm64) qemu=aarch64 triplet=aarch64-linux-gnu processor=aarch64 ;;
armhf) qemu=arm triplet=arm-linux-gnueabihf processor=arm ;;
s390x) qemu=s390x triplet=s390x-linux-gnu processor=s390x ;;
i386) qemu='' triplet=i686-linux-gnu processor=i686 ;;
*)
    echo "usage: checkarch.sh [--chroots-only] arm64|armhf|s390x|i386" >&2
    exit 2
    ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "klovo: check-arch: run as root (chroots, mounts)" >&2; exit 1; }
native=$(dpkg --print-architecture)
release=bookworm
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
chroots=${KLOVO_CHROOTS:-/var/tmp/klovo-chroots}
builder=$chroots/$release-$native-cross
target=$chroots/$release-$arch
# Emulated, a test takes up to about nine times as long.
scale=10
[ -n "$qemu" ] || scale=1

say() { echo "check-arch[$arch]: $*"; }
fail() {
    echo "check-arch[$arch]: FAILED: $*" >&2
    exit 1
}
stepStart() {
    say "$1"
    started=$(date +%s)
}
stepEnd() { say "$1 in $(($(date +%s) - started)) s"; }

archive=$(sed -n 's,^URIs: *\(http[^ ]*/debian\)/*$,\1,p; s,^deb  *\(http[^ ]*/debian\)/* .*,\1,p' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
    head -n 1)
archive=${archive:-http://deb.debian.org/debian}

. "$top/tools/chroot.sh"
. "$top/tools/drawncompare.sh"

mounted=""
unmountAll() {
    status=$?
    for root in "$builder" "$target"; do
        killInside "$root"
    done
    for point in $mounted; do
        umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
    done
    exit "$status"
}
trap unmountAll EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
# mount's arguments; the last is the mount point.
mountIn() {
    eval "point=\${$#}"
    mkdir -p "$point"
    mount "$@"
    mounted="$point $mounted"
}

# The emulator, for this boot: binfmt_misc and ARCH's entry (the F flag opens
# the emulator now, so the chroot needs no copy of it).
if [ -n "$qemu" ]; then
    [ -e /proc/sys/fs/binfmt_misc/register ] ||
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    if [ ! -e "/proc/sys/fs/binfmt_misc/qemu-$qemu" ]; then
        [ -f "/usr/lib/binfmt.d/qemu-$qemu.conf" ] || fail "no qemu-$qemu binfmt entry (qemu-user-static)"
        cat "/usr/lib/binfmt.d/qemu-$qemu.conf" >/proc/sys/fs/binfmt_misc/register
    fi
fi

# A minimal Debian 12 chroot of the given architecture, made once.
chrootOf() {
    root=$1
    shift
    # What a run that was killed before its clean-up left mounted there.
    unmountUnder "$root"
    [ -f "$root/.klovo-ready" ] && return 0
    rm -rf --one-file-system "$root"
    mkdir -p "$chroots"
    debootstrap --variant=minbase "$@" "$release" "$root" "$archive" >"$root.debootstrap.log" 2>&1 ||
        { tail -n 30 "$root.debootstrap.log" >&2; fail "debootstrap of $root"; }
    echo 'APT::Install-Recommends "false";' >"$root/etc/apt/apt.conf.d/99klovo-no-recommends"
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    touch "$root/.klovo-ready"
}
enter() {
    root=$1
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    mountIn -t proc proc "$root/proc"
    mountIn --bind /dev "$root/dev"
    mountIn -t devpts devpts "$root/dev/pts"
    mountIn -t tmpfs tmpfs "$root/tmp"
}
inside() {
    root=$1
    shift
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

stepStart "the chroots: $builder, $target"
# Both at once: the emulated one's second stage is slow.
chrootOf "$builder" --include=build-essential,ca-certificates &
making=$!
chrootOf "$target" --arch="$arch" --include=ca-certificates
wait "$making" || fail "the chroot $builder"
enter "$builder"
enter "$target"
# The build machine's Qt for moc, rcc and the host tools; ARCH's to link against.
inside "$builder" sh -c "dpkg --add-architecture $arch && apt-get update -q >/dev/null &&
    apt-get install -y -q crossbuild-essential-$arch cmake fontconfig fonts-liberation2 \
        qt6-base-dev qt6-base-dev:$arch libx11-dev:$arch >/dev/null 2>&1" ||
    fail "the cross toolchain and ARCH's Qt in $builder"
# What the tests need to run: no compiler, no X server.
inside "$target" sh -c "apt-get update -q >/dev/null && apt-get install -y -q cmake \
        libqt6widgets6 libqt6test6 qt6-qpa-plugins libx11-6 fontconfig fonts-liberation2 \
        fonts-dejavu-core >/dev/null 2>&1" ||
    fail "the run-time packages in $target"
stepEnd "the chroots ready"
$chrootsOnly && exit 0

# The release tarball's files, at the same path in both chroots: the test programs
# name their source and build folders by absolute path.
work=/build/klovo-$arch
stepStart "the source ($work/src)"
rm -rf "$builder$work"
mkdir -p "$builder$work" "$target$work"
sh "$top/tools/package/dist.sh" "$builder$work/dist" >/dev/null
tar -xf "$builder$work"/dist/klovo-*.tar.xz -C "$builder$work"
mv "$builder$work"/klovo-*/ "$builder$work/src"
mountIn --bind "$builder$work" "$target$work"
stepEnd "the source unpacked"

stepStart "the cross build for $arch, tests included"
cat >"$builder$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR $processor)
set(CMAKE_C_COMPILER $triplet-gcc)
set(CMAKE_CXX_COMPILER $triplet-g++)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/$(inside "$builder" dpkg-architecture -qDEB_BUILD_MULTIARCH)/cmake)
EOF
inside "$builder" sh -c "cmake -S $work/src -B $work/cross -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE=$work/toolchain.cmake -DKLOVO_TIMEOUT_SCALE=$scale \
        -DKLOVO_PRECOMPILED_HEADERS=ON >$work/cross.log 2>&1 &&
    cmake --build $work/cross -j $jobs >>$work/cross.log 2>&1" ||
    { tail -n 40 "$builder$work/cross.log" >&2; fail "the cross build (log: $builder$work/cross.log)"; }
stepEnd "cross-built"

stepStart "the native build of the pictures and screenshots, to compare with"
inside "$builder" sh -c "cmake -S $work/src -B $work/native -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        >$work/native.log 2>&1 &&
    cmake --build $work/native -j $jobs --target drawpictures klovo_screenshots >>$work/native.log 2>&1 &&
    $work/native/assets/drawpictures $work/native-pictures &&
    QT_QPA_PLATFORM=offscreen $work/native/tools/screenshots/klovo_screenshots $work/native-screenshots \
        >>$work/native.log 2>&1" ||
    { tail -n 40 "$builder$work/native.log" >&2; fail "the native build (log: $builder$work/native.log)"; }
stepEnd "built and drawn natively"

failed=""
stepStart "the offscreen tests on $arch${qemu:+ (qemu-$qemu)}"
if inside "$target" sh -c "cd $work/cross && ctest -L offscreen -j $jobs --output-on-failure" \
    >"$builder$work/ctest.log" 2>&1; then
    grep -E '^[0-9]+% tests passed' "$builder$work/ctest.log" | sed "s/^/check-arch[$arch]: /"
    stepEnd "the offscreen tests passed"
else
    tail -n 60 "$builder$work/ctest.log" >&2
    failed="$failed tests"
    say "the offscreen tests FAILED (log: $builder$work/ctest.log)"
fi
# Each reason once, with the number of checks it skipped.
sed -n 's/^SKIP  *: [^(]*([^)]*) //p' "$builder$work/cross/Testing/Temporary/LastTest.log" 2>/dev/null |
    sort | uniq -c | sed "s/^ */check-arch[$arch]: skipped /" || true

stepStart "the pictures and screenshots on $arch, against the native ones"
inside "$target" sh -c "$work/cross/assets/drawpictures $work/$arch-pictures &&
    QT_QPA_PLATFORM=offscreen $work/cross/tools/screenshots/klovo_screenshots $work/$arch-screenshots \
        >$work/$arch-screenshots.log 2>&1" || failed="$failed drawing"
# The pictures the cross build carries are the build machine's drawing too.
compareDrawn "$builder$work" "$arch" "$native" >"$builder$work/compared.txt"
sed "s/^/check-arch[$arch]: /" "$builder$work/compared.txt"
failed="$failed$drawnDiffer"
stepEnd "compared"

[ -z "$failed" ] || fail "$failed"
say "passed"
