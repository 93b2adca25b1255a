// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QString>

class QLabel;

// Tells assistive technology (a screen reader) what the forms' windows show: picture
// boxes and images are pictures (Qt would call them a frame or a bare client area),
// named by their accessibleName; pointing at a control names that control.
// Interfaces are made only when a reader asks for them.
void exposeFormsToReaders();

// A caption with a count drawn over its run of spaces reads as a player sees it:
// "Click the wall 20 more times", and the count is not read a second time on its
// own. Called again whenever the count changes.
void readCountInCaption(QLabel* caption, QLabel* count);

// A value the window draws with no caption of its own reads after these words:
// "Time left 20".
void readWithCaption(QLabel* value, const QString& caption);
