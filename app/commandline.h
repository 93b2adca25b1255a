// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <optional>

// The game takes no arguments; --help and --version only inform. Returns the exit
// status when the command line has been answered (help, version or a mistake), and
// nothing when the game should start. Needs no display.
std::optional<int> answerCommandLine(int argc, char* argv[]);

// Until the application object exists: a platform or a display that cannot be had
// ends the program with a line that names which, and status 1, instead of Qt's
// abort. Qt's messages until then are held back. Takes the arguments that
// QApplication will be given.
void exitCleanlyWithoutDisplay(int argc, char* argv[]);
// Once it exists: the held messages are printed, and Qt's messages go where they
// always go, a fault that several threads report at once told only once.
void restoreMessages();
