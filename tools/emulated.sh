#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Prints a line and succeeds when this machine's programs run emulated (an
# architecture's chroot through qemu-user): the kernel's own architecture
# cannot run the code that `uname -m`, which the emulator answers for the guest,
# names. Fails quietly on a machine that runs them natively, the 32-bit code of
# a 64-bit kernel's family included, and where the kernel does not say.
set -u
[ -r /proc/sys/kernel/arch ] || exit 1
kernel=$(cat /proc/sys/kernel/arch)
code=$(uname -m)
case "$kernel:$code" in
x86_64:x86_64 | x86_64:i?86 | aarch64:aarch64 | aarch64:armv7l | aarch64:armv8l) exit 1 ;;
esac
[ "$kernel" = "$code" ] && exit 1
echo "$code programs run emulated on this $kernel kernel (qemu-user)"
