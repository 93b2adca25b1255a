// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/gamewindow.h"

#include "games/countdown.h"
#include "games/hitcounter.h"
#include "shell/menubar.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"

#include <QLabel>

// Drives the countdown and the hit count with the labels themselves as storage: a tick or a hit
// reads the number back from its label, steps it down by one and writes it again. Reaching exactly
// 0 on either, or closing the window, leads to endGame. That settles the score with the match,
// which then goes on before this window unloads.
GameWindow::GameWindow(Forms& forms, MatchAccess match, GameSeat seat, GameDesign design)
    : Form(forms, QStringLiteral("Klovo-Game%1").arg(seat.game), 6360, 4590),
      m_match(std::move(match)), m_seat(seat)
{
    addMenuBar(*this, m_match);
    QWidget* area = client();
    const bool raceTheClock = seat.scoring == Scoring::RaceTheClock;
    const QString pointsDesign = textFromNumber(raceTheClock ? pointsAtStart : 0);
    const QString clockStart = textFromNumber(gameSeconds);
    // clang-format off
    auto* label1 = addLabel(area, "Label1", "Available Points", {3608, 240, 1455, 255});
    m_points     = addLabel(area, "points", pointsDesign,       {4811, 240, design.pointsWidthTwips, 255});
    m_clock      = addLabel(area, "Clock", clockStart,          {2817, 3600, 795, 800},
                            Qt::AlignHCenter | Qt::AlignTop);
    // clang-format on
    m_clock->setFont(clockFont());
    // The points read after the caption drawn beside them; the clock has none drawn.
    label1->setBuddy(m_points);
    readWithCaption(m_clock, QStringLiteral("Time left"));
    stackFrontToBack({m_points, label1});

    m_timer1 = addTimer("Timer1", 1000);
    connect(m_timer1, &FormTimer::Timer, this, &GameWindow::countdownTick);
}

void GameWindow::countdownTick()
{
    // The leading :: picks the free function, which the member of the same name would otherwise
    // hide. From a clock of 20, the first tick gives 19 and 1900 points.
    const Countdown next = ::countdownTick(numberFromText(m_clock->text()));
    m_clock->setText(textFromNumber(next.clock));
    // A game that counts its own points writes this label itself, so the tick must leave it alone.
    if (m_seat.scoring == Scoring::RaceTheClock)
        m_points->setText(textFromNumber(next.points));
    if (next.timedOut)
        endGame(Ending::TimedOut);
}

void GameWindow::takeHit(QLabel* hits)
{
    const HitCounter next = hitTaken(numberFromText(hits->text()));
    hits->setText(textFromNumber(next.hits));
    if (m_countCaption)
        readCountInCaption(m_countCaption, hits);
    if (next.finished)
        endGame(Ending::Finished);
}

void GameWindow::setCountCaption(QLabel* caption, QLabel* hits)
{
    m_countCaption = caption;
    readCountInCaption(caption, hits);
}

void GameWindow::endGame(Ending ending)
{
    Match& match = m_match();
    // A race timed out, or any game forfeited, writes nothing, so its score label in the main
    // window keeps the text it had.
    const bool scores = m_seat.scoring == Scoring::RaceTheClock ? ending == Ending::Finished
                                                                : ending == Ending::TimedOut;
    // This must come before LoadKlovo, which adds up the score labels for the total.
    if (scores)
        match.GameScore(m_seat.game)->setText(m_points->text());
    // Stopped unless the clock itself ended the game, so that it cannot reach 0 while
    // the name prompt waits. After a time-out it runs on below 0, harmlessly.
    if (ending != Ending::TimedOut)
        m_timer1->setInterval(0);
    match.LoadKlovo();
    Unload();
}
