#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The product build stands alone: configured with BUILD_TESTING=OFF on a machine
# where Qt Test cannot be found, it has the game, its pictures and its desktop
# files, and not one target of the tests, the kit of the outside runs or the
# tools. With the tests on, the same machine must fail to configure: that shows
# Qt Test was really out of reach.
#   productbuild.sh SOURCE WORK GENERATOR   (a Makefiles one: its target list is read)
set -u
source=$1
work=$2
generator=$3
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "productbuild: $*" >&2
    exit 1
}
configure() {
    name=$1
    shift
    cmake -S "$source" -B "$work/$name" -G "$generator" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON "$@" \
        >"$work/$name.log" 2>&1
}

configure product -DBUILD_TESTING=OFF || { cat "$work/product.log"; fail "the product build did not configure without Qt Test"; }
cmake --build "$work/product" --target help >"$work/targets" || fail "no target list"
for target in klovo klovo_draw_pictures; do
    grep -qx "\.\.\. $target" "$work/targets" || fail "the product build has no $target"
done
if grep -E '^\.\.\. (test_|klovo_test|klovo_layout|klovo_dialog|klovo_screenshots|klovo_floor|klovo_feel|klovo_mapwatch|sendclose)' \
    "$work/targets"; then
    fail "the product build has the targets above, which are not the product's"
fi
configure tested -DBUILD_TESTING=ON && fail "with the tests on it configured although Qt Test was out of reach"
echo "productbuild: BUILD_TESTING=OFF configures without Qt Test and builds the game and its pictures alone"
