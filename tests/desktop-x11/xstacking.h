// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QWidget>

// Whether the X server's stacking order can be read: the test runs on Qt's xcb
// platform and the build has Xlib.
bool canReadXStacking();

// True when the window, or the frame a window manager put around it, is the
// top-most window mapped on the X server: what a player sees in front.
bool inFrontOnX(const QWidget& window);
