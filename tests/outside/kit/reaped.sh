#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# A runner of the kit killed in the middle of its run leaves nothing running:
# not its X server, window manager or compositor, their D-Bus sessions, nor
# what those started. Once with SIGTERM (CTest's limit asks first where it
# can), once with SIGKILL (a crash, or CTest's limit that does not ask), the
# runner is started with a token of this test's in KLOVO_RUN, as if a runner
# had started it, and given a program that says when it runs; it is killed
# then, and within a deadline no process may carry the token in its
# environment or its arguments.
#
#   reaped.sh RUNNER [ARGUMENT...]    (the program to run comes last)
#
# A runner that skips (what it needs is missing) skips this test.
set -u

if [ $# -eq 0 ]; then
    echo "usage: reaped.sh RUNNER [ARGUMENT...]" >&2
    exit 2
fi
work=$(mktemp -d)
runner=
cleanup() {
    [ -n "$runner" ] && kill -KILL "$runner" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=tests/outside/kit/waiting.sh
. "$(dirname "$0")/waiting.sh"

# The program the runner runs: it says so, and stays.
cat >"$work/program" <<'EOF'
#!/bin/sh
echo >"$KLOVO_REAPED_READY"
exec sleep 600
EOF
chmod +x "$work/program"

# Every process but this script's that carries the token, with its arguments.
left() {
    for dir in /proc/[0-9]*; do
        case "${dir#/proc/}" in "$$") continue ;; esac
        arguments=$(tr '\0' ' ' <"$dir/cmdline" 2>/dev/null) || continue
        if grep -qsF -e "$token" "$dir/environ" || case "$arguments" in *"$token"*) true ;; *) false ;; esac; then
            echo "${dir#/proc/} $arguments"
        fi
    done
}
nothingLeft() { [ -z "$(left)" ]; }

status=0
for signal in TERM KILL; do
    token=klovo-reaped-$$-$signal-$(date +%s%N)
    rm -f "$work/ready"
    # The folders a killed runner never removes land here, and go with this test's.
    mkdir -p "$work/tmp"
    TMPDIR=$work/tmp KLOVO_RUN=$token KLOVO_REAPED_READY=$work/ready "$@" "$work/program" \
        >"$work/output" 2>&1 &
    runner=$!
    whileAlive "$runner" 240 test -e "$work/ready"
    case $? in
    1)
        echo "reaped: the runner did not start its program within 240 s" >&2
        sed 's/^/runner: /' "$work/output" >&2
        exit 1
        ;;
    2)
        runner=
        if [ "$ended" -eq 77 ]; then
            grep '^SKIPPED: ' "$work/output" | head -n 1
            exit 77
        fi
        echo "reaped: the runner ended (status $ended) before it started its program" >&2
        sed 's/^/runner: /' "$work/output" >&2
        exit 1
        ;;
    esac
    kill "-$signal" "$runner"
    wait "$runner"
    runner=
    if within 60 nothingLeft; then
        echo "reaped: SIG$signal: nothing left"
    else
        echo "reaped: SIG$signal: still running 60 s after the runner ended:" >&2
        left | sed 's/^/  /' >&2
        status=1
    fi
done
exit "$status"
