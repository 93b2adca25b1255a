// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Not built: the forms runtime knows nothing of the shell above it.
#include "shell/menubar.h"
