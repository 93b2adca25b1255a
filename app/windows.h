// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class Forms;

// Makes the game's six windows known to the forms layer by name.
void defineKlovoWindows(Forms& forms);
