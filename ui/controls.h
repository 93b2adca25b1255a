// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "ui/twips.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A control-array member's name: indexedName("help", 3) is "help(3)".
QString indexedName(const QString& array, int index);

// An opaque label with plain text (never markup) that does not wrap; a caption
// longer than the label is cut at its right edge.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& caption, TwipRect box,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, TwipRect box);

// A locked text box shows its text and lets the player select and copy it.
QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& text, TwipRect box,
                      bool locked);

// Stacks sibling controls as a design table lists them, front-most first.
void stackFrontToBack(const QList<QWidget*>& frontToBack);
