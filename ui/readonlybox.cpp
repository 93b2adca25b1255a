// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/readonlybox.h"

#include "ui/accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// What Qt's own line-edit interface says of a box that cannot be edited; only
// the attribute runs differ. An editable box keeps Qt's interface.
class ReadOnlyBox final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReadOnlyBox(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        // As Qt's own: a text field, marked read-only.
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset < 0 || endOffset < startOffset)
            return QString();
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString text = box()->text();
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect contents = textArea();
        const int left = contents.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect local(left, contents.top(), metrics.horizontalAdvance(text.at(offset)),
                          contents.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        // One run over the whole text, with no attributes of its own.
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }

    QRect textArea() const
    {
        QStyleOptionFrame option;
        option.initFrom(box());
        option.lineWidth = box()->hasFrame() ? 1 : 0;
        return box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box());
    }
};

QAccessibleInterface* readOnlyBoxInterface(const QString& className, QObject* object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto* box = qobject_cast<QLineEdit*>(object);
    // A box read as a line of its window has no text of its own to a reader.
    if (!box || !box->isReadOnly() || isReadAsLine(box))
        return nullptr;
    // Qt's accessibility cache owns the interface and drops it with the box.
    return new ReadOnlyBox(box);
}

} // namespace

void exposeReadOnlyBoxesWhole()
{
    QAccessible::installFactory(readOnlyBoxInterface);
}
