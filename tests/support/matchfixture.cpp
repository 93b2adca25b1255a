// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/matchfixture.h"

#include "hub/klovo.h"

MatchFixture::MatchFixture() : klovo(main.klovo())
{
    klovo.Show();
}
