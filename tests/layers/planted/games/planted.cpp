// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Not built: the layer check must reject this file's upward include.
#include "hub/klovo.h"
