// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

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

void exposePicturesAsGraphics()
{
    QAccessible::installFactory(pictureInterface);
}
