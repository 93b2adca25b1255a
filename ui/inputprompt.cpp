// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/inputprompt.h"

#include "ui/accessibility.h"

#include <QInputDialog>

QString DialogPrompt::InputBox(QWidget* parent, const QString& message, const QString& title)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(message);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The prompt comes up in front of a window that was just coming back with news;
    // a listening player hears the news with the prompt's title instead.
    if (parent) {
        if (const QString news = newsReadWithTitle(parent->window()); !news.isEmpty())
            dialog.setAccessibleName(title + QStringLiteral(". ") + news);
    }
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}
