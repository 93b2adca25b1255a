// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class QLabel;
class QString;
class QWidget;

// Tells assistive technology that picture boxes and images are pictures: Qt would
// call them a frame or a bare client area. Their names are their accessibleName.
void exposePicturesAsGraphics();

// A caption with a count drawn over its run of spaces reads as a player sees it:
// "Click the wall 20 more times". Called again whenever the count changes.
void readCountInCaption(QLabel* caption, const QLabel* count);

// What changed in a window while it was away, told to a listening player as it
// comes back: screen readers say a window's title as it comes to the front, and
// speak no label that has no focus. The window reads as "Klovo. game over. Total
// Score 2000"; empty news gives its title alone again. Nothing happens while no
// assistive technology is on.
void readNewsWithTitle(QWidget* window, const QString& news);
// The news a window reads with its title, for a prompt it opens on its return.
QString newsReadWithTitle(const QWidget* window);
