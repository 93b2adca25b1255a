// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class QLabel;

// Tells assistive technology that picture boxes and images are pictures: Qt would
// call them a frame or a bare client area. Their names are their accessibleName.
void exposePicturesAsGraphics();

// A caption with a count drawn over its run of spaces reads as a player sees it:
// "Click the wall 20 more times". Called again whenever the count changes.
void readCountInCaption(QLabel* caption, const QLabel* count);
