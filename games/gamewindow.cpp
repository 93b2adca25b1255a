// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/gamewindow.h"

#include "games/countdown.h"
#include "games/hitcounter.h"
#include "hub/klovo.h"
#include "hub/klovomenus.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/forms.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"

#include <QLabel>

GameWindow::GameWindow(Forms& forms, int game, int pointsWidthTwips, Points points)
    : Form(forms, QStringLiteral("game%1").arg(game), QStringLiteral("Klovo-Game%1").arg(game),
           6360, 4590),
      m_game(game), m_pointsRule(points)
{
    addKlovoMenus(*this);
    QWidget* area = client();
    const QString pointsDesign = points == Points::FollowClock ? "2000" : "0";
    // clang-format off
    auto* label1 = addLabel(area, "Label1", "Available Points", {3608, 240, 1455, 255});
    m_points     = addLabel(area, "points", pointsDesign,       {4811, 240, pointsWidthTwips, 255});
    m_clock      = addLabel(area, "Clock", "20",                {2817, 3600, 795, 800},
                            Qt::AlignHCenter | Qt::AlignTop);
    // clang-format on
    m_clock->setFont(clockFont());
    stackFrontToBack({m_points, label1});

    m_timer1 = addTimer("Timer1", 1000);
    connect(m_timer1, &FormTimer::Timer, this, &GameWindow::countdownTick);
}

Klovo& GameWindow::klovo() const
{
    return forms().get<Klovo>(QStringLiteral("klovo"));
}

void GameWindow::countdownTick()
{
    const Countdown next = ::countdownTick(numberFromText(m_clock->text()));
    m_clock->setText(textFromNumber(next.clock));
    if (m_pointsRule == Points::FollowClock)
        m_points->setText(textFromNumber(next.points));
    if (next.timedOut)
        timeOutPath();
}

void GameWindow::takeHit(QLabel* hits)
{
    const HitCounter next = hitTaken(numberFromText(hits->text()));
    hits->setText(textFromNumber(next.hits));
    if (next.finished)
        finishPath();
}

void GameWindow::finishPath()
{
    klovo().GameScore(m_game)->setText(m_points->text());
    // Stopped first, so that the clock cannot time out while the name prompt waits.
    m_timer1->setInterval(0);
    klovo().LoadKlovo();
    Unload();
}

void GameWindow::timeOutPath()
{
    // Timer1 runs on: the clock may go below 0 under the name prompt, harmlessly.
    klovo().LoadKlovo();
    Unload();
}

void GameWindow::closeBox()
{
    m_timer1->setInterval(0);
    klovo().LoadKlovo();
    Unload();
}
