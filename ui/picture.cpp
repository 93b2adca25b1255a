// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/picture.h"

#include "ui/fault.h"

#include <functional>
#include <QMouseEvent>
#include <QPainter>

// Loads shared pictures and shows them in clickable controls. A ClickTracker filters each
// control's mouse events and makes the control emit Click; setPicture swaps the shared pointer and
// schedules a repaint, in which the box or image subclass draws the picture in its own way. A
// control without a picture holds a null pointer, which both paint methods check before drawing.
Picture LoadPicture(const QString& resourcePath)
{
    QImage image(resourcePath);
    if (image.isNull())
        programmingFault(QStringLiteral("no picture at %1").arg(resourcePath));
    return std::make_shared<const QImage>(std::move(image));
}

namespace {

// Turns a press and a release of the left button over a control into its Click.
// The second press of a quick pair arrives as a double-click and is no click.
// Other buttons neither make a click nor spoil one: a right button pressed and
// released while the left is down leaves the left's click to count.
class ClickTracker : public QObject
{
public:
    ClickTracker(QWidget* control, std::function<void()> click)
        : QObject(control), m_control(control), m_click(std::move(click))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_pressed = true;
            return true;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_pressed = false;
            return true;
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::LeftButton)
                return true;
            const bool click =
                m_pressed && m_control->rect().contains(release->position().toPoint());
            m_pressed = false;
            if (click)
                m_click(); // last: the click may unload the control's window
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_control;
    std::function<void()> m_click;
    bool m_pressed = false;
};

} // namespace

PictureControl::PictureControl(QWidget* parent, const QString& name, TwipRect box) : QFrame(parent)
{
    setObjectName(name);
    setGeometry(box.toPixels());
    // The control owns the tracker as its child, so the tracker's raw pointer to it needs no
    // cleanup.
    new ClickTracker(this, [this] { emit Click(); });
}

void PictureControl::setPicture(Picture picture)
{
    // This compares pointers, not pixels: the same file loaded twice counts as a change and
    // repaints.
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    update(contentsRect());
}

PictureBox::PictureBox(QWidget* parent, const QString& name, TwipRect box, Border border)
    : PictureControl(parent, name, box)
{
    if (border == Border::Sunken3D) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    // Qt fills the background before paintEvent runs, so a box whose picture is set to null shows
    // the plain base colour.
    setAutoFillBackground(true);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!picture())
        return;
    QPainter painter(this);
    // A picture larger than the box would otherwise paint over the frame drawn just before.
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), *picture());
}

ImageControl::ImageControl(QWidget* parent, const QString& name, TwipRect box)
    : PictureControl(parent, name, box)
{
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (!picture())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), *picture());
}
