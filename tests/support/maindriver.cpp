// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/maindriver.h"

#include "hub/klovo.h"
#include "tests/support/gamedriver.h"
#include "tests/support/session.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Drives the main window through its own controls, asking the session's forms for it on each call.
// Choosing clicks a real button and then fetches the game's window; playing goes through a driver
// that opens the game and times it out. An enabled button marks a game still to play, and the
// loops over the games rely on that.
Klovo& MainDriver::klovo() const
{
    return m_session.forms.get<Klovo>();
}

Form& MainDriver::choose(int game) const
{
    QTest::mouseClick(klovo().Selgame(game), Qt::LeftButton);
    // Game numbers start at 1 and the list at 0. The click must come first, as it is what opens
    // the window fetched here.
    return m_session.forms.get(klovo().games().at(static_cast<std::size_t>(game - 1)).window);
}

QList<QWidget*> MainDriver::gamesLeft() const
{
    QList<QWidget*> buttons;
    for (const Klovo::Game& game : klovo().games()) {
        if (game.button->isEnabled())
            buttons << game.button;
    }
    return buttons;
}

void MainDriver::leaveOnly(int game, const QList<QPair<int, QString>>& scores) const
{
    for (int other = 1; other <= Klovo::gameCount; ++other) {
        if (other != game)
            klovo().Selgame(other)->setEnabled(false);
    }
    for (const auto& [other, score] : scores)
        klovo().GameScore(other)->setText(score);
}

QAction* MainDriver::menuItem(Form& window, const char* item)
{
    return window.findChild<QAction*>(QString::fromLatin1(item));
}

void MainDriver::command(Form& window, const char* item)
{
    menuItem(window, item)->trigger();
    Session::settle();
}

void MainDriver::closeBox(Form& window)
{
    window.close();
}

void MainDriver::play(int game, const QString& score) const
{
    gameDriver(m_session, game)->open().timeOut(score);
}

void MainDriver::playTheRest(const QString& score) const
{
    for (int game = 1; game <= Klovo::gameCount; ++game) {
        if (klovo().Selgame(game)->isEnabled())
            play(game, score);
    }
}
