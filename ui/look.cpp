// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/look.h"

#include "ui/accessibility.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace {

// A plain window symbol, in the sizes title bars and task switchers show; launchers
// take the larger ones from the installed icon theme. Decoding 128 and 256 as well
// made the start-up a tenth slower.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/pictures/icon%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

void applyKlovoLook(QApplication& app)
{
    // The layout was drawn for a classic 8-point UI font; Qt's default here is about
    // a quarter wider and would run captions into each other. Liberation Sans is a
    // metric twin of Arial and close enough to it.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    app.setFont(font);
    app.setApplicationName(QStringLiteral("klovo"));
    app.setApplicationVersion(QStringLiteral("1.1"));
    // Desktops match the windows to the installed desktop entry and its icon.
    app.setDesktopFileName(QStringLiteral("org.example.Klovo"));
    // Every window without an icon of its own shows the application's.
    app.setWindowIcon(programIcon());
    exposePicturesAsGraphics();
    app.setQuitOnLastWindowClosed(false); // the forms layer ends the program
}

QFont clockFont()
{
    QFont font(QStringLiteral("Arial Black"));
    font.setPointSize(24);
    font.setWeight(QFont::Bold);
    return font;
}
