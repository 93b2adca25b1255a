// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Shapes what assistive technology is told: a factory answers for picture widgets, and a label's
// accessible name is rewritten while its visible text stays as it was.
QAccessibleInterface* pictureInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt asks again with each base class's name, so subclasses match too; null leaves the object
    // to other factories.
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
    // Only the first run is filled: "a   b" with count 7 reads "a 7 b". Without a run the caption
    // is taken unchanged.
    if (const QRegularExpressionMatch gap = room.match(text); gap.hasMatch())
        text.replace(gap.capturedStart(), gap.capturedLength(),
                     QStringLiteral(" %1 ").arg(count->text()));
    caption->setAccessibleName(text);
}

void exposePicturesAsGraphics()
{
    QAccessible::installFactory(pictureInterface);
}
