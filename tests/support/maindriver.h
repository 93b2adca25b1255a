// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QList>
#include <QPair>
#include <QString>

class Form;
class Klovo;
class QAction;
class QWidget;
class Session;

// The main window as a player uses it: a game's button, a menu command, the close
// box. Every test and tool that chooses a game goes through here.
class MainDriver
{
public:
    explicit MainDriver(Session& session) : m_session(session) {}

    Klovo& klovo() const;
    // A real click on game k's button; returns the game window it opened.
    Form& choose(int game) const;
    // The buttons of the games still to play, in their order.
    QList<QWidget*> gamesLeft() const;
    // Every game but this one as played (its button disabled, its score as given):
    // the match ends with this game.
    void leaveOnly(int game, const QList<QPair<int, QString>>& scores) const;

    // A window's menu item (every window with a menu bar has the same four).
    static QAction* menuItem(Form& window, const char* item);
    // The menu command, then control back to the event loop for the deletes.
    static void command(Form& window, const char* item);
    // The window's close box, as the window manager asks.
    static void closeBox(Form& window);

    // Game k chosen and played to its time-out. A score stands for what the game
    // would hand back: a game that counts its own points (circles) scores them at
    // the time-out, the others as if finished.
    void play(int game, const QString& score = QStringLiteral("0")) const;
    // play() on every game not yet played, in order, each with the same score: the
    // end of a match, however many games it has.
    void playTheRest(const QString& score = QStringLiteral("0")) const;

private:
    Session& m_session;
};
