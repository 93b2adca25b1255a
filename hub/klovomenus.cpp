// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "hub/klovomenus.h"

#include "hub/klovo.h"
#include "ui/forms.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Gives a window its File and Help menus. The handlers act on windows looked up by name in Forms
// when an item is triggered, not on the window that carries the bar, so the same commands work
// from whichever window shows them.
QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

void addKlovoMenus(Form& window)
{
    Forms& forms = window.forms();
    // Captures only the Forms reference, not the main window, so building a menu does not ask for
    // that window; Forms must outlive the menus.
    auto klovo = [&forms]() -> Klovo& { return forms.get<Klovo>(QStringLiteral("klovo")); };
    QMenuBar* bar = window.menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* newGame = addItem(file, "mnuFileNew", QStringLiteral("&New"));
    newGame->setShortcut(Qt::Key_F2);
    QAction* high = addItem(file, "mnuFileHigh", QStringLiteral("High Score"));
    file->addSeparator()->setObjectName(QStringLiteral("mnuSeperator1"));
    QAction* exit = addItem(file, "mnuFileExit", QStringLiteral("E&xit"));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* about = addItem(help, "mnuHelpAbout", QStringLiteral("&About"));

    // With the window as context, Qt drops the connection when the window is destroyed.
    QObject::connect(newGame, &QAction::triggered, &window, [klovo] { klovo().NewGame(); });
    QObject::connect(high, &QAction::triggered, &window,
                     [&forms] { forms.get(QStringLiteral("HighScoreTable")).Show(); });
    QObject::connect(exit, &QAction::triggered, &window, [klovo] { klovo().ExitKlovo(); });
    QObject::connect(about, &QAction::triggered, &window,
                     [&forms] { forms.get(QStringLiteral("About")).Show(); });
}
