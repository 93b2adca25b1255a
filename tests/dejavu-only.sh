#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# Runs a test program as on a machine whose only font is DejaVu Sans: a wider
# font than the one the windows were laid out for, and the fallback for every
# family asked for. Fontconfig finds DejaVu wherever this system keeps it.
#
#   dejavu-only.sh CACHE_DIR PROGRAM [ARGUMENT...]
set -u
cache=$1
shift

font=$(fc-list -f '%{file}\n' 'DejaVu Sans:style=Book' | head -n 1)
if [ -z "$font" ]; then
    echo "SKIPPED: fontconfig knows no DejaVu Sans Book (Debian: fonts-dejavu-core)"
    exit 77
fi

# One file per folder and cache: the runs in parallel write the same bytes.
mkdir -p "$cache"
config=$cache/dejavu-only.conf
cat >"$config.$$" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
    <dir>$(dirname "$font")</dir>
    <cachedir>$cache</cachedir>
    <match target="pattern">
        <edit name="family" mode="append_last">
            <string>DejaVu Sans</string>
        </edit>
    </match>
</fontconfig>
EOF
mv "$config.$$" "$config"
FONTCONFIG_FILE=$config exec "$@"
