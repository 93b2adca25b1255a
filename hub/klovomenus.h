// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class Form;

// The menu bar that the main window and the three game windows share.
void addKlovoMenus(Form& window);
