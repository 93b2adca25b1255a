// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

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

// A control that holds a picture and takes clicks; each kind draws it its own way.
class PictureControl : public QFrame
{
    Q_OBJECT

public:
    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);

signals:
    void Click();

protected:
    PictureControl(QWidget* parent, const QString& name, TwipRect box);

private:
    Picture m_picture;
};

// A picture box: draws its picture unscaled from its inner top-left corner,
// clipped to its inside.
class PictureBox : public PictureControl
{
    Q_OBJECT

public:
    enum class Border
    {
        Sunken3D,
        Thin
    };

    PictureBox(QWidget* parent, const QString& name, TwipRect box, Border border);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An image control: its picture stretched to fill it, pixel art never smoothed.
// Without a picture it draws nothing, not even a background.
class ImageControl : public PictureControl
{
    Q_OBJECT

public:
    ImageControl(QWidget* parent, const QString& name, TwipRect box);

protected:
    void paintEvent(QPaintEvent* event) override;
};
