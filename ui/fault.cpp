// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/fault.h"

#include <QString>
#include <QtGlobal>

// Ends the program through qFatal, which prints the message and aborts; the control variant only
// words its message first.
void programmingFault(const QString& what)
{
    qFatal("klovo: programming fault: %s", qPrintable(what));
}

void noSuchControl(const char* arrayName, int index)
{
    programmingFault(QStringLiteral("no control %1(%2)").arg(QLatin1String(arrayName)).arg(index));
}
