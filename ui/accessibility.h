// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

// Tells assistive technology that picture boxes and images are pictures: Qt would
// call them a frame or a bare client area. Their names are their accessibleName.
void exposePicturesAsGraphics();
