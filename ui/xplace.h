// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <optional>
#include <QPoint>

class QWidget;

// A top-level window's place as the X server has it. The platform learns of a
// window manager's moves through events it handles later, so its own idea can lag
// the server's; a window put back where it was needs the server's.
// Off Qt's xcb platform, or where the window has no native window, these do
// nothing and the platform's idea stands.

// Where the client area is on the screen now, in the program's coordinates.
std::optional<QPoint> clientPlaceOnX(const QWidget& window);

// Before a hidden window is mapped again: waits, for a short while at most, until
// the window manager has finished withdrawing it (the window is a child of the
// root again and its WM_STATE is gone or Withdrawn), then moves its client area
// to the place given. A window manager still busy with the withdrawal would leave
// the window where it chooses (its frame's place), and a move through the platform
// to where the platform believes the window is already would never be sent.
void placeWithdrawnOnX(QWidget& window, const QPoint& clientTopLeft);
