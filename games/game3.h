// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "games/gamewindow.h"
#include "ui/picture.h"

class QLabel;

// An image whose place is kept in twips, so that steps smaller than a pixel add
// up exactly; its pixel geometry follows the rounded place.
class MovingImage : public ImageControl
{
    Q_OBJECT

public:
    MovingImage(QWidget* parent, const QString& name, TwipRect box);

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    void Move(double left, double top);

private:
    double m_left;
    double m_top;
};

// The bouncing-ball game: click the ball hitsToFinish times before the clock runs out.
class Game3 : public GameWindow
{
    Q_OBJECT

public:
    Game3(Forms& forms, MatchAccess match, GameSeat seat);

    MovingImage* ball() const { return m_ball; }
    FormTimer* Timer2() const { return m_timer2; }

protected:
    void Load() override;

private:
    void moveBall();

    MovingImage* m_ball = nullptr;
    QLabel* m_hits = nullptr;
    QLabel* m_horizontalStep = nullptr;
    QLabel* m_verticalStep = nullptr;
    FormTimer* m_timer2 = nullptr;
};
