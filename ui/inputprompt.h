// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QString>

class QWidget;

// The modal text-input prompt. Returns the text typed, or "" on Cancel. Owned by
// the forms layer so that tests can answer it without a dialog.
class InputPrompt
{
public:
    virtual ~InputPrompt() = default;
    virtual QString InputBox(QWidget* parent, const QString& message, const QString& title) = 0;
};

class DialogPrompt final : public InputPrompt
{
public:
    QString InputBox(QWidget* parent, const QString& message, const QString& title) override;
};
