// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/application.h"

#include "app/identity.h"
#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/menukeys.h"
#include "ui/readonlybox.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace {

// The sizes title bars and task switchers show; launchers take the larger ones from
// the installed icon theme. Decoding 128 and 256 as well made the start-up a tenth
// slower.
QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/pictures/icon%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

void setUpApplication(QApplication& app)
{
    installDesignFonts();
    app.setFont(designFont(8));
    app.setApplicationName(QString::fromLatin1(identity::executable));
    app.setApplicationVersion(QString::fromLatin1(identity::version));
    // Desktops match the windows to the installed desktop entry and its icon.
    app.setDesktopFileName(QString::fromLatin1(identity::applicationId));
    // Every window without an icon of its own shows the application's.
    app.setWindowIcon(programIcon());
    exposeFormsToReaders();
    exposeReadOnlyBoxesWhole();
    keepMenuKeysInOrder(app);
    app.setQuitOnLastWindowClosed(false); // the forms layer ends the program
}
