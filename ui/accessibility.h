// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Tells assistive technology (a screen reader) what the forms' windows show: picture
// boxes and images are pictures (Qt would call them a frame or a bare client area),
// named by their accessibleName; pointing at a control names that control, and a
// label hidden from the eye is hidden from the reader. What follows the windows'
// changes for a reader runs only while one is there.
void exposeFormsToReaders();

// A caption with a count drawn over its run of spaces reads as a player sees it:
// "Click the wall 20 more times", and the count is not read a second time on its
// own. Called again whenever the count changes.
void readCountInCaption(QLabel* caption, QLabel* count);

// A value the window draws with no caption of its own reads after these words:
// "Time left 20".
void readWithCaption(QLabel* value, const QString& caption);

// Labels that a player reads as one line read so to a screen reader, in the first
// of them: "Programmed by The Klovo developers". The others are not read again.
void readAsOneLine(QLabel* first, const QList<QLabel*>& rest);

// A side window that a reader reads whole as it opens, as a dialog: its title, the
// texts it shows and the focused control. It stays the same window to everyone else.
void readAsDialog(QWidget* window);

// A locked text box that reads, by its accessibleName, as a line of its window's
// text: one a reader reads with the rest of a dialog as it opens.
void readAsLine(QLineEdit* box);
bool isReadAsLine(const QLineEdit* box);

// What changed in a window while it was away, told to a listening player as it
// comes back: screen readers say a window's title as it comes to the front, and
// speak no label that has no focus. The window reads as "Klovo. game over. Total
// Score 2000"; empty news gives its title alone again. Nothing happens while no
// assistive technology is on.
void readNewsWithTitle(QWidget* window, const QString& news);
// The news a window reads with its title, for a prompt it opens on its return.
QString newsReadWithTitle(const QWidget* window);
