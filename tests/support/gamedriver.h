// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <deque>
#include <memory>
#include <QList>
#include <QString>

class Form;
class FormTimer;
class GameWindow;
class QPoint;
class QWidget;
class Session;

// One game of the match as a player plays it: opened from the main window, its
// clock ticked, hit where it counts. Each game has its driver (gamedrivers.h);
// gameDriver() finds it by the game's number in the match.
class GameDriver
{
public:
    GameDriver(Session& session, int game);
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;
    virtual ~GameDriver() = default;

    int number() const { return m_game; }
    QString name() const;
    bool isOpen() const;
    GameWindow& window() const;

    // A real click on the game's button, the draws its start takes scripted first.
    GameDriver& open(std::deque<float> startDraws = {});

    // Seconds on the game's clock (Timer1), while the window stays.
    void seconds(int count);
    // One tick of the game's fast timer, for a game that has one (Timer2).
    void tick(int count = 1);
    FormTimer* timer(const char* name) const;

    // Where a player aims now. onlyNow: the targets count only while they show (a
    // circle), so a player aims at them whenever they are there.
    struct Aim
    {
        QList<QWidget*> targets;
        bool onlyNow = false;
    };
    virtual Aim aim() const = 0;
    // One real click where it counts now; false when nothing there counts.
    virtual bool hit() = 0;
    // The start draws playToItsEnd() needs, for open().
    virtual std::deque<float> playingStart() const { return {}; }
    // The game played to its end by a player who hits every time, with draws
    // that make it so. Returns the score that play, from the opening on, earns
    // by the game's design,
    // for the main window's score label; the window is gone by then unless the
    // game ended otherwise.
    virtual int playToItsEnd() = 0;
    // To the time-out with the score the game would hand back (see MainDriver::play).
    void timeOut(const QString& score);

protected:
    Session& m_session;

private:
    int m_game;
};

// The driver of game k (1 up to the match's count): a game with none is a test fault.
std::unique_ptr<GameDriver> gameDriver(Session& session, int game);
// The driver of a loaded game window, or none for any other window.
std::unique_ptr<GameDriver> gameDriverOf(Session& session, const Form& window);

// A real click at a point of a window's client area, delivered to its window as
// the platform delivers one.
void clickAt(QWidget* area, QPoint point);
