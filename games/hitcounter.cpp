// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/hitcounter.h"

HitCounter hitTaken(double hits)
{
    HitCounter next;
    next.hits = hits - 1;
    next.finished = next.hits == 0;
    return next;
}
