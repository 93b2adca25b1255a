// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <optional>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

// What the X server and its window manager hold of a window, read over a
// connection of the test's own (the program's own view could be wrong). All of
// these need Qt's xcb platform and a build with Xlib (canReadXStacking()).

// The window manager running on the display, as the runner named it
// (KLOVO_WINDOW_MANAGER), or "" on a bare server.
QString windowManagerName();

// Where the window's client area is on the screen, once the window is viewable
// and, under a window manager, managed and in its frame: what a player sees of
// its place.
std::optional<QPoint> clientOriginOnX(const QWidget& window);

// The top-most of the windows the window manager keeps (_NET_CLIENT_LIST_STACKING:
// a compositing one stacks windows of its own above them all) or, on a bare
// server, of the mapped windows (inFrontOnX).
bool inFrontOnDesktop(const QWidget& window);

// Unmapped, a child of the root again (out of any frame) and no longer managed:
// the window manager is done with the window's withdrawal. Whether the program
// has heard where the window was left is a matter of timing.
bool withdrawnOnX(const QWidget& window);

// What the server holds of the window, for a failure's message: its map state,
// its parent, its place there and the program's own idea of it.
QString describeOnX(const QWidget& window);

// True when the X input focus is on the window or inside it: typed keys go there.
bool hasInputFocusOnX(const QWidget& window);

// A text property (_NET_WM_NAME in UTF-8, WM_CLASS's two strings joined by a
// comma), or "" if it is not set.
QString netWmNameOnX(const QWidget& window);
QString wmClassOnX(const QWidget& window);
// The sizes in _NET_WM_ICON, the icon title bars and task switchers show.
QList<QSize> iconSizesOnX(const QWidget& window);

// The close a window manager's close button does: under one, _NET_CLOSE_WINDOW
// asks it to close the window (it sends WM_DELETE_WINDOW itself); on a bare
// server, WM_DELETE_WINDOW as one would send it.
void closeAsWindowManagerDoes(const QWidget& window);

// Moves the window on the server, as a window manager placing it in a frame does,
// unknown to the program until it reads the events. Under a window manager, a
// window it manages is moved by the manager, on this request (where the client
// lands depends on how the manager takes it); a withdrawn one is moved at once.
void moveOnX(const QWidget& window, const QPoint& place);
