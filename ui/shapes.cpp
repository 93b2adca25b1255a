// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/shapes.h"

#include <algorithm>
#include <QPainter>

// Draws fixed shapes and lines as child widgets. The constructors convert twips to pixels once,
// and painting then works in the widget's own pixel coordinates. A Shape without a fill delegates
// with an invalid QColor, and the colour's validity is what paintEvent later uses to choose
// between filling and outlining.
Shape::Shape(QWidget* parent, const QString& name, Kind kind, TwipRect box)
    : Shape(parent, name, kind, box, QColor())
{
}

Shape::Shape(QWidget* parent, const QString& name, Kind kind, TwipRect box, QColor fill)
    : QWidget(parent), m_kind(kind), m_fill(fill)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(box.toPixels());
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_fill.isValid()) {
        // Without this the painter's default pen would draw an outline around the fill.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
    } else {
        // Read at each paint, so a changed palette shows at the next repaint.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(Qt::NoBrush);
    }
    // An outline of one pixel lies inside the box.
    const QRect area = m_fill.isValid() ? rect() : rect().adjusted(0, 0, -1, -1);
    switch (m_kind) {
    case Kind::Rectangle:
        painter.drawRect(area);
        break;
    case Kind::RoundedRectangle: {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A sixth of the shorter side, rounded down: an outlined box of 60 by 30 pixels has an
        // area of 59 by 29 and a radius of 4.
        const int radius = std::min(area.width(), area.height()) / 6;
        painter.drawRoundedRect(area, radius, radius);
        break;
    }
    case Kind::Circle: {
        // The shorter side sets the diameter, so an oblong box gets a centred circle and not an
        // ellipse.
        const int diameter = std::min(area.width(), area.height());
        QRect circle(0, 0, diameter, diameter);
        circle.moveCenter(area.center());
        painter.drawEllipse(circle);
        break;
    }
    }
}

Line::Line(QWidget* parent, const QString& name, QPoint fromTwips, QPoint toTwips) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint from(pixelsFromTwips(fromTwips.x()), pixelsFromTwips(fromTwips.y()));
    const QPoint to(pixelsFromTwips(toTwips.x()), pixelsFromTwips(toTwips.y()));
    const QRect bounds = QRect(from, to).normalized();
    setGeometry(bounds.adjusted(0, 0, 1, 1));
    // Painting starts at the widget's own corner, so the ends are kept relative to it. A line from
    // (150, 300) to (600, 300) twips runs from pixel (10, 20) to (40, 20) and is stored as (0, 0)
    // and (30, 0).
    m_from = from - bounds.topLeft();
    m_to = to - bounds.topLeft();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawLine(m_from, m_to);
}
