#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

"""A desktop's window manager on a private X server, started and waited for.

Python callers (the monkey) use WindowManager. Shell scripts source
the kit's outside.sh, whose startWindowManager runs this file as a command:

    windowmanager.py NAME [--log FILE]

on $DISPLAY. NAME is openbox, mutter (GNOME's, on X11) or kwin (KDE's
kwin_x11). It prints "ready" on a line of its own once the window manager owns
the screen, and keeps it until it is told to end (SIGTERM, SIGINT) or the
window manager ends. A window manager this machine lacks ends it with status 77
and one line "SKIPPED: <reason>".

Owning the screen: the WM_S0 selection has an owner and the root's
_NET_SUPPORTING_WM_CHECK names a window that names itself. Openbox 3.6 does
both before its start-up is complete and, under load, then keeps a map request
in a queue of its own until some other X event arrives: it is waited for by its
--startup command, which it runs once it is done.

Mutter 43 selects input on a client's _NET_WM_USER_TIME_WINDOW without trapping
the error, and exits on the BadWindow where that window has just been destroyed
(Qt makes one for every top-level window and destroys it with the window): a
test's windows, which come and go faster than a loaded mutter follows, ended it
in about one run of test_highscorewindow in seventy under load. Once mutter owns
the screen, the hint is taken out of what it advertises (_NET_SUPPORTED), so
that Qt sets the user time on the window itself, which mutter reads as well.

Each runs in a home of its own and with a D-Bus session of its own where
dbus-run-session is there (none at all otherwise), so that it never meets the
user's desktop or settings.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import reaping  # noqa: E402

try:
    from Xlib import X, display, error
except ImportError:
    display = None

READY_S = 60

MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "mutter": ["mutter", "--x11", "--replace", "--sm-disable"],
    # Compositing on the software renderer costs a core; KWin's window
    # management, the part the tests look at, is the same without it.
    "kwin": ["kwin_x11", "--replace"],
}


# The Debian package of each window manager, named in a skip's reason.
PACKAGES = {"openbox": "openbox", "mutter": "mutter", "kwin": "kwin-x11"}


class Skipped(Exception):
    """The machine lacks what the window manager needs."""


class WindowManager:
    def __init__(self, name, display_name, env=None, log_path=None):
        if name not in MANAGERS:
            raise ValueError(f"unknown window manager {name!r} (one of {', '.join(MANAGERS)})")
        if display is None:
            raise Skipped("the Python module Xlib is missing (Debian: python3-xlib)")
        command = list(MANAGERS[name])
        if not shutil.which(command[0]):
            raise Skipped(f"{command[0]} is missing (Debian: {PACKAGES[name]})")
        help_text = self._help(command[0]) if name == "mutter" else None
        if help_text is not None and "--x11" not in help_text:
            raise Skipped("this mutter has no X11 window manager (no --x11)")
        reaping.follow_this_process()
        self.name = name
        self.home = tempfile.mkdtemp(prefix=f"klovo-{name}-")
        os.chmod(self.home, 0o700)
        env = dict(os.environ if env is None else env)
        env.update({"DISPLAY": display_name, "HOME": self.home, "XDG_RUNTIME_DIR": self.home,
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local", "share")})
        for variable in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"):
            env.pop(variable, None)
        if name == "kwin":
            env["KWIN_COMPOSE"] = "N"
        self.started = os.path.join(self.home, "started")
        if name == "openbox":
            command += ["--startup", f"touch {self.started}"]
        self.in_bus_session = bool(shutil.which("dbus-run-session"))
        if self.in_bus_session:
            command = ["dbus-run-session", "--", *command]
        else:
            env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        self.log_path = log_path or os.path.join(self.home, "log")
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL,
                                        stderr=open(self.log_path, "a"),
                                        start_new_session=True)
        try:
            self._wait(display_name)
        except BaseException:
            self.stop()
            raise

    @staticmethod
    def _help(program):
        """The program's --help, or None if it gave none (then it is tried as it is)."""
        try:
            answer = subprocess.run([program, "--help"], capture_output=True, text=True,
                                    timeout=60)
        except (OSError, subprocess.SubprocessError):
            return None
        return answer.stdout + answer.stderr if answer.returncode == 0 else None

    def _owns_screen(self, x):
        root = x.screen().root
        if x.get_selection_owner(x.intern_atom("WM_S0")) == X.NONE:
            return False
        check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        named = root.get_full_property(check, X.AnyPropertyType)
        if not named or not named.value:
            return False
        child = x.create_resource_object("window", named.value[0])
        itself = child.get_full_property(check, X.AnyPropertyType)
        return bool(itself and itself.value and itself.value[0] == named.value[0])

    def _wait(self, display_name):
        x = display.Display(display_name)
        x.set_error_handler(lambda *args: None)
        try:
            deadline = time.monotonic() + READY_S
            while True:
                if self.process.poll() is not None:
                    raise RuntimeError(f"{self.name} ended before it was ready "
                                       f"(status {self.process.returncode})")
                try:
                    owned = self._owns_screen(x)
                except error.XError:
                    owned = False
                if owned and (self.name != "openbox" or os.path.exists(self.started)):
                    if self.name == "mutter":
                        self._unadvertise(x, "_NET_WM_USER_TIME_WINDOW")
                    return
                if time.monotonic() > deadline:
                    raise RuntimeError(f"{self.name} did not own the screen within {READY_S} s")
                time.sleep(0.05)
        finally:
            x.close()

    @staticmethod
    def _unadvertise(x, name):
        """Takes a hint out of the root's _NET_SUPPORTED, before any client reads it."""
        root = x.screen().root
        supported = x.intern_atom("_NET_SUPPORTED")
        hints = root.get_full_property(supported, X.AnyPropertyType)
        unwanted = x.intern_atom(name)
        if hints and unwanted in hints.value:
            root.change_property(supported, hints.property_type, 32,
                                 [hint for hint in hints.value if hint != unwanted])
            x.sync()

    def running(self):
        return self.process.poll() is None

    def ending(self):
        """How the window manager ended, in words (dbus-run-session passes its
        status on, a signal N as 128 + N); None while it runs."""
        status = self.process.poll()
        if status is None:
            return None
        if status < 0:
            return f"signal {-status}"
        if self.in_bus_session and status > 128:
            return f"signal {status - 128}"
        return f"status {status}"

    def _session_left(self):
        """Whether a process of the session's group still runs (a zombie does not:
        the process that reaps the orphans may take its time)."""
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rpartition(")")[2].split()
            except OSError:
                continue
            if fields[2] == str(self.process.pid) and fields[0] not in ("Z", "X"):
                return True
        return False

    def stop(self):
        """Ends the whole session and waits until none of it is left: dbus-run-session,
        the window manager and its helpers, among them the services its bus started
        (kglobalaccel5 for KWin), which outlive dbus-run-session and would otherwise
        live on until the X server goes."""
        for ending in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, ending)
            except ProcessLookupError:
                break
            deadline = time.monotonic() + 10
            while (self.process.poll() is None or self._session_left()) and \
                    time.monotonic() < deadline:
                time.sleep(0.05)
            if self.process.poll() is not None and not self._session_left():
                break
        self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def serve(arguments):
    if not arguments:
        sys.exit("usage: windowmanager.py NAME [--log FILE]")
    name, arguments = arguments[0], arguments[1:]
    log_path = arguments[1] if arguments[:1] == ["--log"] else None
    signal.signal(signal.SIGTERM, lambda *args: sys.exit(0))
    signal.signal(signal.SIGINT, lambda *args: sys.exit(0))
    try:
        manager = WindowManager(name, os.environ.get("DISPLAY", ""), log_path=log_path)
    except Skipped as reason:
        print(f"SKIPPED: {reason}", flush=True)
        return 77
    except (RuntimeError, ValueError) as failure:
        sys.exit(f"windowmanager: {failure}")
    try:
        print("ready", flush=True)
        manager.process.wait()
        print(f"windowmanager: {name} ended (status {manager.process.returncode})",
              file=sys.stderr)
    finally:
        manager.stop()
    return 1


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    sys.exit(serve(sys.argv[1:]))
