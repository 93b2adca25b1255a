#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""The benchmark's own faults that cost a whole run or a line of its report:
the private runtime folder removed with what a session bus left in it, Qt's
version found under the package name of each Debian release, a missed
target failing the run by name, and the click targets that hold on a busy
machine."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402

# Answers as dpkg-query -W -f='${db:Status-Abbrev} ${Version}\n' NAME does, from
# KLOVO_PACKAGES ("name=status:version ..."); a package it does not know fails.
FAKE_DPKG_QUERY = r"""#!/bin/sh
for name; do :; done
for entry in $KLOVO_PACKAGES; do
    if [ "${entry%%=*}" = "$name" ]; then
        entry=${entry#*=}
        printf '%s  %s\n' "${entry%%:*}" "${entry#*:}"
        exit 0
    fi
done
echo "dpkg-query: no packages found matching $name" >&2
exit 1
"""


class Runtime(unittest.TestCase):
    def test_removed_with_what_a_session_bus_left(self):
        runtime = run.private_runtime()
        # What dbus-launch leaves: a folder of its own with the bus's socket file.
        os.makedirs(os.path.join(runtime, "dbus-1", "services"))
        with open(os.path.join(runtime, "dbus-1", "session-bus-socket"), "w"):
            pass
        run.remove_runtime(runtime)
        self.assertFalse(os.path.exists(runtime))

    def test_only_the_private_folder_goes(self):
        with tempfile.TemporaryDirectory() as around:
            runtime = os.path.join(around, "runtime")
            beside = os.path.join(around, "beside")
            os.makedirs(os.path.join(runtime, "dbus-1"))
            os.makedirs(beside)
            run.remove_runtime(runtime)
            self.assertFalse(os.path.exists(runtime))
            self.assertTrue(os.path.isdir(beside))


class QtVersion(unittest.TestCase):
    def setUp(self):
        self.bin = tempfile.TemporaryDirectory()
        fake = os.path.join(self.bin.name, "dpkg-query")
        with open(fake, "w") as script:
            script.write(FAKE_DPKG_QUERY)
        os.chmod(fake, 0o755)
        self.saved = dict(os.environ)
        os.environ["PATH"] = f"{self.bin.name}:{os.environ['PATH']}"

    def tearDown(self):
        os.environ.clear()
        os.environ.update(self.saved)
        self.bin.cleanup()

    def test_found_under_either_name(self):
        rows = [
            ("Debian 12", "libqt6core6=ii:6.4.2+dfsg-10", "6.4.2+dfsg-10"),
            ("Debian 13 on", "libqt6core6t64=ii:6.8.2+dfsg-9", "6.8.2+dfsg-9"),
            ("upgraded, the old name's configuration left",
             "libqt6core6=rc:6.4.2+dfsg-10 libqt6core6t64=ii:6.8.2+dfsg-9", "6.8.2+dfsg-9"),
            ("the new name removed, its configuration left",
             "libqt6core6t64=rc:6.8.2+dfsg-9 libqt6core6=ii:6.4.2+dfsg-10", "6.4.2+dfsg-10"),
            ("no Qt package at all", "", "unknown"),
        ]
        for case, installed, expected in rows:
            with self.subTest(case):
                os.environ["KLOVO_PACKAGES"] = installed
                self.assertEqual(run.package_version(*run.QT_CORE_PACKAGES), expected)


class Verdict(unittest.TestCase):
    def test_missed_targets_are_named_and_shown_rows_are_not(self):
        rows = [
            ("Start-up", "", "", "", "", True, ""),
            ("Memory", "", "", "", "", False, ""),
            ("Ball repaint interval, loaded", "", "", "", "", None, ""),
            ("Click to changed pixel, kwin", "", "", "", "", False, ""),
        ]
        self.assertEqual(run.missed(rows), ["Memory", "Click to changed pixel, kwin"])
        self.assertEqual(run.missed(rows[:1] + rows[2:3]), [])



class ClickTargets(unittest.TestCase):
    class Load:
        def text(self):
            return ""

    def test_loaded_p90_is_held_to_a_frame_not_to_the_floors(self):
        floor = [0.7] * 80 + [7.5] * 20
        rows = [
            ("idle, p90 within the margin", "idle", [0.7] * 80 + [7.55] * 20, True),
            ("idle, p90 past the margin", "idle", [0.7] * 80 + [8.1] * 20, False),
            ("idle, median past the margin", "idle", [0.9] * 80 + [7.5] * 20, False),
            ("loaded, p90 past the floor's, within a frame", "loaded", [0.7] * 80 + [8.1] * 20,
             True),
            ("loaded, p90 past a frame", "loaded", [0.7] * 80 + [17.0] * 20, False),
            ("loaded, median past the margin", "loaded", [0.9] * 80 + [7.5] * 20, False),
        ]
        for case, condition, game, met in rows:
            with self.subTest(case):
                results = {"latency": (game, floor), "pacing": ([16] * 10, [16] * 10)}
                latency_row = run.feel.rows_of(condition, results, self.Load())[0]
                self.assertEqual(latency_row[5], met)


if __name__ == "__main__":
    unittest.main()
