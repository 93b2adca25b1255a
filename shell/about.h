// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "ui/form.h"

// Who made the game and where to send comments. Holds no state.
class About : public Form
{
    Q_OBJECT

public:
    explicit About(Forms& forms);
};
