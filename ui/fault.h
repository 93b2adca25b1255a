// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

class QString;

// The one policy for programming faults: the program stops at once with a message
// that names the fault, in every build type. Nothing throws, so no exception can
// cross Qt's event loop. Normal play never gets here.
[[noreturn]] void programmingFault(const QString& what);
