// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/inputprompt.h"

#include <QInputDialog>

// Blocks the caller in the dialog's own event loop until it closes; Cancel and an accepted empty
// field both come back as an empty string, so callers cannot tell them apart.
QString DialogPrompt::InputBox(QWidget* parent, const QString& message, const QString& title)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(message);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}
