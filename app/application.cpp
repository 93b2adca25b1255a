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
#include <QImage>
#include <QPixmap>

namespace {

// The sizes title bars and task switchers show; launchers take the larger ones from
// the installed icon theme. Decoding 128 and 256 as well made the start-up a tenth
// slower. The two large sizes are the 24 and 32 pixel drawings doubled, as the
// build draws them: doubled here, they cost a fraction of decoding them.
QIcon programIcon()
{
    const auto drawn = [](int size) {
        return QImage(QStringLiteral(":/pictures/icon%1.png").arg(size));
    };
    const QImage small = drawn(24);
    const QImage large = drawn(32);
    const auto doubled = [](const QImage& image) {
        return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    QIcon icon;
    for (const QImage& image : {drawn(16), drawn(22), small, large, doubled(small), doubled(large)})
        icon.addPixmap(QPixmap::fromImage(image));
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
