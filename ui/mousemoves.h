// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <functional>
#include <QHash>
#include <QObject>
#include <QPointF>

class QWidget;

// Routes every pointer move over a window's controls the way the forms runtime
// does: to the front-most visible control under the pointer that takes pointer
// moves. Labels, images and enabled buttons take them; shapes, lines and disabled
// buttons do not, so a move over a disabled button reaches what lies beneath it.
// Qt itself would hand such a move to the button's parent instead.
class MouseMoves : public QObject
{
    Q_OBJECT

public:
    // Watches the area and every control on it; call once the controls exist.
    explicit MouseMoves(QWidget* area);

    // The MouseMove handler of one control; a control without one ignores moves.
    void onMouseMove(QWidget* control, std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The control that a move at this point of the area reaches, or nullptr.
    QWidget* controlAt(QPoint areaPoint) const;

    QWidget* m_area;
    QHash<QWidget*, std::function<void()>> m_handlers;
    // Qt hands an ignored move on to the parent; the same move must count once.
    quint64 m_lastTimestamp = 0;
    bool m_anyMove = false;
    QPointF m_lastGlobalPosition;
};
