// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

constexpr char newsProperty[] = "klovoNewsReadWithTitle";

QAccessibleInterface* pictureInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className != QLatin1String("PictureControl"))
        return nullptr;
    // Qt's accessibility cache owns the interface and drops it with the widget.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

} // namespace

void readCountInCaption(QLabel* caption, const QLabel* count)
{
    static const QRegularExpression room(QStringLiteral(" {2,}"));
    QString text = caption->text();
    if (const QRegularExpressionMatch gap = room.match(text); gap.hasMatch())
        text.replace(gap.capturedStart(), gap.capturedLength(),
                     QStringLiteral(" %1 ").arg(count->text()));
    caption->setAccessibleName(text);
}

void exposePicturesAsGraphics()
{
    QAccessible::installFactory(pictureInterface);
}

void readNewsWithTitle(QWidget* window, const QString& news)
{
    if (!QAccessible::isActive() && newsReadWithTitle(window).isEmpty())
        return;
    window->setProperty(newsProperty, news);
    window->setAccessibleName(news.isEmpty() ? QString()
                                             : window->windowTitle() + QStringLiteral(". ") + news);
}

QString newsReadWithTitle(const QWidget* window)
{
    return window->property(newsProperty).toString();
}
