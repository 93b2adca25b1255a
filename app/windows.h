// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QStringList>

class Forms;

// Makes the program's windows known to the forms layer by name: the main window,
// the match's games, the high-score table and About.
void defineKlovoWindows(Forms& forms);

// Every window's name, in the order defineKlovoWindows defines them.
QStringList klovoWindowNames();
