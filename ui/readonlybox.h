// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

// A read-only text box reads whole to assistive technology. Qt reports each
// character of a line edit as a text-attribute run of length 0; Orca 43 joins
// such runs into the line it speaks and so drops the last character ("Pelir" for
// Pelira). Read-only boxes here give their whole text as one run.
void exposeReadOnlyBoxesWhole();
