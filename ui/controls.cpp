// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the labels, buttons and text boxes of a window at places given in twips, which become
// pixels here. Each new control belongs to its parent, which deletes it, and lies above the
// siblings added before it until stackFrontToBack reorders them.
QString indexedName(const QString& array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, TwipRect box,
                 Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setAlignment(alignment);
    label->setWordWrap(false);
    // Without this a label paints no background of its own, and what lies beneath shows through.
    label->setAutoFillBackground(true);
    label->setGeometry(box.toPixels());
    return label;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, TwipRect box)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // In a dialog, an auto-default button could answer Enter pressed in another control.
    button->setAutoDefault(false);
    button->setGeometry(box.toPixels());
    return button;
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& text, TwipRect box,
                      bool locked)
{
    auto* textBox = new QLineEdit(parent);
    textBox->setObjectName(name);
    // Locked first: the first text sets up its accessibility interface, which is
    // chosen once, by whether the box can be edited (ui/readonlybox.h).
    textBox->setReadOnly(locked);
    textBox->setMaxLength(32767);
    textBox->setText(text);
    textBox->setGeometry(box.toPixels());
    // setText leaves the cursor at the end, which would scroll a long text to its tail.
    textBox->setCursorPosition(0);
    return textBox;
}

void stackFrontToBack(const QList<QWidget*>& frontToBack)
{
    // raise() puts a control above all its siblings, so the list is walked backwards: for A, B, C
    // it raises C, B, then A, which ends up on top. Siblings not listed end up beneath these.
    for (auto control = frontToBack.rbegin(); control != frontToBack.rend(); ++control)
        (*control)->raise();
}
