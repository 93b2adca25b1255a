// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class QApplication;
class QFont;

// The fonts the windows' twip geometry was laid out for, with their substitutes.
void applyKlovoLook(QApplication& app);

// "Arial Black", 24 point, bold: the big countdown of the game windows.
QFont clockFont();
