// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/numtext.h"

#include "ui/fault.h"

#include <cmath>
#include <limits>
#include <QLocale>

// Converts in the C locale both ways, so the decimal point is a dot whatever the user's settings.
// Text for a 16-bit integer is parsed as a double, rounded, and then narrowed through
// int16FromInt.
double numberFromText(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        programmingFault(QStringLiteral("not a number: \"%1\"").arg(text));
    return value;
}

QString textFromNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0"); // no "-0"
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

std::int16_t int16FromInt(long value)
{
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        programmingFault(QStringLiteral("outside the 16-bit range: %1").arg(value));
    return static_cast<std::int16_t>(value);
}

std::int16_t int16FromText(const QString& text)
{
    // In the default rounding mode halves go to the even neighbour: "2.5" gives 2 and "3.5" gives
    // 4.
    const double value = std::nearbyint(numberFromText(text));
    // The test is negated so that NaN fails it too. It comes before the cast because converting a
    // double that does not fit a long is undefined.
    if (!(value >= std::numeric_limits<std::int16_t>::min() - 0.5 &&
          value <= std::numeric_limits<std::int16_t>::max() + 0.5))
        programmingFault(QStringLiteral("outside the 16-bit range: \"%1\"").arg(text));
    return int16FromInt(static_cast<long>(value));
}
