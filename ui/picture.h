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

// A picture box: draws its picture unscaled from its inner top-left corner,
// clipped to its inside.
class PictureBox : public QFrame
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

private:
    Picture m_picture;
};

// An image control: its picture stretched to fill it, pixel art never smoothed.
class ImageControl : public QWidget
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

private:
    Picture m_picture;
};
