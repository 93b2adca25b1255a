// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/accessibility.h"

#include "ui/form.h"
#include "ui/picture.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

bool isFormArea(const QWidget* widget)
{
    const auto* form = widget ? qobject_cast<const Form*>(widget->parentWidget()) : nullptr;
    return form && form->client() == widget;
}

// Whether the pointer there meets this control, as a player sees it: an image with
// no picture draws nothing, and what lies behind it shows through.
bool showsAt(const QWidget* control, QPoint point)
{
    if (!control->isVisible() || control->testAttribute(Qt::WA_TransparentForMouseEvents) ||
        !control->geometry().contains(point))
        return false;
    const auto* picture = qobject_cast<const ImageControl*>(control);
    return !picture || picture->picture();
}

// The area a window's controls are drawn on. Qt's hit test answers the first child
// whose box holds the point, which is the back-most: this one answers the control
// the pointer is over.
class FormAreaInterface : public QAccessibleWidget
{
public:
    explicit FormAreaInterface(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point = widget()->mapFromGlobal(QPoint(x, y));
        const QObjectList& controls = widget()->children(); // back to front
        for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
            const auto* child = qobject_cast<QWidget*>(*control);
            if (child && !child->isWindow() && showsAt(child, point))
                return QAccessible::queryAccessibleInterface(*control);
        }
        return nullptr;
    }
};

QAccessibleInterface* formsInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Qt's accessibility cache owns the interface and drops it with the widget.
    if (className == QLatin1String("PictureControl"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("QWidget") && isFormArea(widget))
        return new FormAreaInterface(widget);
    return nullptr;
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

void exposeFormsToReaders()
{
    QAccessible::installFactory(formsInterface);
}
