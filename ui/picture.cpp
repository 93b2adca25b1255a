#include "ui/picture.h"

#include <QMouseEvent>
#include <QPainter>

Picture LoadPicture(const QString& resourcePath)
{
    QImage image(resourcePath);
    Q_ASSERT_X(!image.isNull(), "LoadPicture", qPrintable(resourcePath));
    return std::make_shared<const QImage>(std::move(image));
}

void ClickTarget::trackPress(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

bool ClickTarget::releaseIsClick(QMouseEvent* event, const QRect& area)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       area.contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    return click;
}

PictureBox::PictureBox(QWidget* parent, const QString& name, TwipRect box, Border border)
    : QFrame(parent)
{
    setObjectName(name);
    setGeometry(box.toPixels());
    if (border == Border::Sunken3D) {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);
    setAutoFillBackground(true);
}

void PictureBox::setPicture(Picture picture)
{
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    update(contentsRect());
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_picture)
        return;
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), *m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    trackPress(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    forgetPress();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (releaseIsClick(event, rect()))
        emit Click();
}

ImageControl::ImageControl(QWidget* parent, const QString& name, TwipRect box) : QWidget(parent)
{
    setObjectName(name);
    setGeometry(box.toPixels());
}

void ImageControl::setPicture(Picture picture)
{
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (!m_picture)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), *m_picture);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    trackPress(event);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent*)
{
    forgetPress();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (releaseIsClick(event, rect()))
        emit Click();
}
