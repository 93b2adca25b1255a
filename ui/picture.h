#pragma once

#include "ui/twips.h"

#include <memory>
#include <QFrame>
#include <QImage>

// A loaded picture, held by reference: controls given the same Picture share one
// object, and whether two controls show the same picture is a test of identity.
using Picture = std::shared_ptr<const QImage>;

// Each call makes a new picture object, as a control's design-time picture is its own.
Picture LoadPicture(const QString& resourcePath);

// A control that emits Click for a press and release of the left button over it.
// The second press of a quick pair arrives as a double-click and is no Click.
class ClickTarget
{
protected:
    void trackPress(QMouseEvent* event);
    void forgetPress() { m_pressed = false; }
    bool releaseIsClick(QMouseEvent* event, const QRect& area);

private:
    bool m_pressed = false;
};

// A picture box: draws its picture unscaled from its inner top-left corner,
// clipped to its inside.
class PictureBox : public QFrame, private ClickTarget
{
    Q_OBJECT

public:
    enum class Border
    {
        Sunken3D,
        Thin
    };

    PictureBox(QWidget* parent, const QString& name, TwipRect box, Border border);

    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Picture m_picture;
};

// An image control: its picture stretched to fill it, pixel art never smoothed.
class ImageControl : public QWidget, private ClickTarget
{
    Q_OBJECT

public:
    ImageControl(QWidget* parent, const QString& name, TwipRect box);

    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Picture m_picture;
};
