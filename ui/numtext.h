// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <cstdint>
#include <QString>

// Counters and scores live as the text of the controls that show them; these are
// the conversions between that text and numbers. A text that is not a number, or
// an integer outside the 16-bit range, is a programming fault (ui/fault.h).

double numberFromText(const QString& text);

// Shortest decimal form: "1900", "-10", "0.5"; never "1900.0" or "1.9e+03".
QString textFromNumber(double value);

std::int16_t int16FromText(const QString& text);

// Checked narrowing for the 16-bit arithmetic of scores and totals.
std::int16_t int16FromInt(long value);
