// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "ui/twips.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

// Shapes and lines are drawn on a window and take no pointer events.
class Shape : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        Rectangle,
        RoundedRectangle,
        Circle
    };

    // Outline only, in the window text colour.
    Shape(QWidget* parent, const QString& name, Kind kind, TwipRect box);
    // Filled, without an outline.
    Shape(QWidget* parent, const QString& name, Kind kind, TwipRect box, QColor fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QColor m_fill;
};

class Line : public QWidget
{
    Q_OBJECT

public:
    // From (x1, y1) to (x2, y2) in twips; one pixel thick.
    Line(QWidget* parent, const QString& name, QPoint fromTwips, QPoint toTwips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint m_from;
    QPoint m_to;
};
