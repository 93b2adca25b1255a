// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/game3.h"

#include "games/ballmotion.h"
#include "games/hitcounter.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"
#include "ui/shapes.h"

#include <cmath>
#include <QLabel>

MovingImage::MovingImage(QWidget* parent, const QString& name, TwipRect box)
    : ImageControl(parent, name, box), m_left(box.left), m_top(box.top)
{
}

void MovingImage::Move(double left, double top)
{
    m_left = left;
    m_top = top;
    // Moving a child repaints just its old and its new place.
    move(pixelsFromTwips(static_cast<int>(std::lround(left))),
         pixelsFromTwips(static_cast<int>(std::lround(top))));
}

Game3::Game3(Forms& forms, MatchAccess match, GameSeat seat)
    : GameWindow(forms, std::move(match), seat, {.pointsWidthTwips = 735})
{
    QWidget* area = client();
    // clang-format off
    // Centred, the count keeps a space's width from "ball" and from "more".
    m_hits           = addLabel(area, "hits", textFromNumber(hitsToFinish),       {2040, 240, 255, 375},
                                Qt::AlignHCenter | Qt::AlignTop);
    // Seven spaces leave room for the count that lies in front of them.
    auto* label5     = addLabel(area, "Label5", "Click the ball       more times", {1080, 240, 2295, 255});
    m_ball           = new MovingImage(area, "ball",                               {4200, 2040, 735, 720});
    // The captions are the wrong way round; Label2 holds the horizontal step.
    m_horizontalStep = addLabel(area, "Label2", "Y axis",                          {120, 960, 495, 255});
    m_verticalStep   = addLabel(area, "Label3", "X axis",                          {120, 1320, 495, 375});
    auto* shape1     = new Shape(area, "Shape1", Shape::Kind::Rectangle,           {1320, 720, 3735, 2100},
                                 QColor(192, 192, 192));
    // clang-format on
    m_horizontalStep->hide();
    m_verticalStep->hide();
    m_ball->setPicture(LoadPicture(QStringLiteral(":/pictures/ball.png")));
    m_ball->setAccessibleName(QStringLiteral("Ball"));
    stackFrontToBack({m_hits, label5, m_ball});
    setCountCaption(label5, m_hits);
    shape1->lower();

    // The shortest interval there is: the forms layer runs it at its 16 ms period.
    m_timer2 = addTimer("Timer2", 1);
    connect(m_timer2, &FormTimer::Timer, this, &Game3::moveBall);
    connect(m_ball, &ImageControl::Click, this, [this] { takeHit(m_hits); });
}

void Game3::Load()
{
    const BallMotion start = ballStart(forms().random());
    m_horizontalStep->setText(textFromNumber(start.horizontalStep));
    m_verticalStep->setText(textFromNumber(start.verticalStep));
    m_ball->Move(start.x, start.y);
}

void Game3::moveBall()
{
    const BallMotion next =
        ballTick({m_ball->Left(), m_ball->Top(), numberFromText(m_horizontalStep->text()),
                  numberFromText(m_verticalStep->text())});
    m_horizontalStep->setText(textFromNumber(next.horizontalStep));
    m_verticalStep->setText(textFromNumber(next.verticalStep));
    m_ball->Move(next.x, next.y);
}
