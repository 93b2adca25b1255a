#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# After `make test`'s ctest: prints each test that skipped for want of a tool,
# and fails if the Debian package that the reason names is installed, as `make
# test` installs them all first: such a skip would hide a test that should have
# run. A package this release does not have (appstream-util after Debian 13)
# leaves its skip standing.
#
#   skipped.sh BUILD_DIR
set -u
log=$1/Testing/Temporary/LastTest.log
[ -f "$log" ] || exit 0
failed=0
for reason in $(sed -n 's/^SKIPPED: .*(Debian: \([a-z0-9.+-]*\).*/\1/p' "$log" | sort -u); do
    lines=$(grep -c "^SKIPPED: .*(Debian: $reason[,)]" "$log")
    if dpkg-query -W -f='${Status}' "$reason" 2>/dev/null | grep -q 'install ok installed'; then
        echo "klovo: $lines test(s) skipped for want of $reason, which is installed:" >&2
        grep "^SKIPPED: .*(Debian: $reason[,)]" "$log" | sort -u >&2
        failed=1
    else
        echo "klovo: $lines test(s) skipped: $reason is not installed (make test installs what this release has)"
    fi
done
exit "$failed"
