// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/mousemoves.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Filters the mouse events of an area and its direct child widgets, and runs at most one handler
// for each distinct move. The filter maps the pointer into the area's coordinates, finds the
// front-most eligible child there and calls the handler registered for it. The widget that got the
// event from Qt matters only for that mapping, not for the choice of handler.
bool takesMouseMoves(const QWidget* control)
{
    if (control->isHidden() || control->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    return !qobject_cast<const QAbstractButton*>(control) || control->isEnabled();
}

} // namespace

MouseMoves::MouseMoves(QWidget* area) : QObject(area), m_area(area)
{
    // Without tracking, Qt sends moves only while a mouse button is held down.
    area->setMouseTracking(true);
    area->installEventFilter(this);
    for (QWidget* control : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
}

void MouseMoves::onMouseMove(QWidget* control, std::function<void()> handler)
{
    // A second handler for the same control replaces the first.
    m_handlers.insert(control, std::move(handler));
}

QWidget* MouseMoves::controlAt(QPoint areaPoint) const
{
    // Children are kept back to front, so the last one that matches is the front-most.
    const QObjectList& children = m_area->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* control = qobject_cast<QWidget*>(*child);
        // A child's geometry is in its parent's coordinates, the same as areaPoint, so no mapping
        // is needed.
        if (control && takesMouseMoves(control) && control->geometry().contains(areaPoint))
            return control;
    }
    return nullptr;
}

bool MouseMoves::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    auto* move = static_cast<QMouseEvent*>(event);
    // Time and place must both match; m_anyMove keeps the first move from being compared with the
    // initial zeros.
    if (m_anyMove && move->timestamp() == m_lastTimestamp &&
        move->globalPosition() == m_lastGlobalPosition)
        return false;
    m_anyMove = true;
    m_lastTimestamp = move->timestamp();
    m_lastGlobalPosition = move->globalPosition();

    auto* receiver = static_cast<QWidget*>(watched);
    // A move at (5, 3) inside a child placed at (40, 20) becomes (45, 23).
    const QPoint areaPoint = receiver == m_area
                                 ? move->position().toPoint()
                                 : receiver->mapTo(m_area, move->position().toPoint());
    if (QWidget* control = controlAt(areaPoint)) {
        if (const auto handler = m_handlers.constFind(control); handler != m_handlers.constEnd())
            (*handler)();
    }
    // The move is observed, not consumed, so the widget still handles it as usual.
    return false;
}
