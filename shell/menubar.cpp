// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "shell/menubar.h"

#include "shell/about.h"
#include "ui/forms.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// Builds one window's File and Help menus and wires their items to commands. A menu click, a menu
// shortcut and an extra Ctrl key all end in the item's triggered signal, so each command needs
// just one connection. New, High Score and Exit go through the commands accessor, while About is
// fetched from the window's Forms.
QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// A second key for a menu item, which the menu does not show. Spelled out rather
// than a standard key: some platforms' key schemes have no Quit.
void addWindowShortcut(Form& window, QKeySequence key, QAction* item)
{
    // Parented to the window, the shortcut is deleted with it and answers only while that window
    // is active.
    auto* shortcut = new QShortcut(key, &window);
    QObject::connect(shortcut, &QShortcut::activated, item, &QAction::trigger);
}

} // namespace

void addMenuBar(Form& window, MenuCommandsAccess commands)
{
    Forms& forms = window.forms();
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

    addWindowShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_N), newGame);
    addWindowShortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Q), exit);

    // Each lambda keeps its own copy of the accessor and calls it only when the item fires. The
    // window as context ends the connection when it is destroyed.
    QObject::connect(newGame, &QAction::triggered, &window, [commands] { commands().NewGame(); });
    QObject::connect(high, &QAction::triggered, &window,
                     [commands] { commands().showHighScores(); });
    QObject::connect(exit, &QAction::triggered, &window, [commands] { commands().ExitKlovo(); });
    QObject::connect(about, &QAction::triggered, &window, [&forms] { forms.get<About>().Show(); });
}
