// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

const QString bundledFamily = QStringLiteral("Liberation Sans");

// True when the build carried Liberation Sans in the program and both of its faces
// could be registered.
bool registerBundledFont()
{
    const QString regular = QStringLiteral(":/fonts/LiberationSans-Regular.ttf");
    const QString bold = QStringLiteral(":/fonts/LiberationSans-Bold.ttf");
    if (!QFile::exists(regular))
        return false; // built to use the system's font
    return QFontDatabase::addApplicationFont(regular) >= 0 &&
           QFontDatabase::addApplicationFont(bold) >= 0;
}

} // namespace

void installDesignFonts()
{
    // The windows were laid out for a classic 8-point UI font; a wider one runs the
    // captions into each other. Liberation Sans is a metric twin of Arial. Carried
    // in the program, it is used whatever the machine has, so every machine shows
    // the same lines.
    if (registerBundledFont()) {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), bundledFamily);
        QFont::insertSubstitution(QStringLiteral("Arial Black"), bundledFamily);
        return;
    }
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"), bundledFamily});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Arial"), bundledFamily});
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
