// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/fonts.h"

#include <QFont>
#include <QStringList>

void installDesignFonts()
{
    // Qt's default here is about a quarter wider than the design font and would run
    // captions into each other. Liberation Sans is a metric twin of Arial and close
    // enough to it.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
}

QFont designFont(int pointSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(pointSize);
    return font;
}

QFont clockFont()
{
    QFont font(QStringLiteral("Arial Black"));
    font.setPointSize(24);
    font.setWeight(QFont::Bold);
    return font;
}
