// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <optional>

// The game takes no arguments; --help and --version only inform. Returns the exit
// status when the command line has been answered (help, version or a mistake), and
// nothing when the game should start. Needs no display.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// Until the application object exists: a display that cannot be opened ends the
// program with one clear line and status 1 instead of Qt's abort.
void exitCleanlyWithoutDisplay();
// Once it exists: Qt's messages go where they always go.
void restoreMessages();
