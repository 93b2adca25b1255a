// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class QFont;

// The windows' twip geometry was laid out for a classic 8-point UI font; these are
// that font and the big countdown's, with the substitutes that stand in for them:
// Liberation Sans, from inside the program when the build carries it.
void installDesignFonts();

// "MS Sans Serif" at the given size, or the carried Liberation Sans that stands in
// for it: every caption's font.
QFont designFont(int pointSize);

// "Arial Black" (or the carried Liberation Sans), 24 point, bold: the big countdown
// of the game windows.
QFont clockFont();
