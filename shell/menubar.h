// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <functional>

class Form;

// What the commands of the shared menu bar do. The main window carries them out,
// for itself and for the game windows.
class MenuCommands
{
public:
    virtual void NewGame() = 0;
    virtual void ExitKlovo() = 0;
    virtual void showHighScores() = 0;

protected:
    ~MenuCommands() = default;
};

// Reached on each command, not held: the window that carries them out is loaded on
// first touch, like every window.
using MenuCommandsAccess = std::function<MenuCommands&()>;

// The menu bar of the main window and the game windows: File > New (F2),
// High Score, Exit and Help > About. Ctrl+N and Ctrl+Q also start a new match and
// quit, as on every desktop, without changing how the menus look.
void addMenuBar(Form& window, MenuCommandsAccess commands);
