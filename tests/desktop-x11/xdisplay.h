// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

// A connection of the test's own to the X server, for the tests that read what
// the server holds. Include it after Qt's headers, and only where the build has
// Xlib (KLOVO_HAVE_XLIB): Xlib's macros (Bool, None, Status) would clash with Qt.
#include <X11/Xlib.h>

struct XDisplay
{
    XDisplay() : display(XOpenDisplay(nullptr)) {}
    ~XDisplay()
    {
        if (display)
            XCloseDisplay(display);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    Display* display;
};
