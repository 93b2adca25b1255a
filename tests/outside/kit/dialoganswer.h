// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <chrono>
#include <functional>
#include <QDeadlineTimer>
#include <QTimer>

class QInputDialog;

// Answers the real, modal name dialog from the event loop its exec() runs, once
// it is up. A dialog that does not come up within the deadline stops the program
// with a message: the exec() waiting for an answer would otherwise never return.
// Polling ends with this object, so nothing carries over to the next test.
class DialogAnswer
{
public:
    explicit DialogAnswer(std::function<void(QInputDialog&)> answer,
                          std::chrono::milliseconds deadline = std::chrono::seconds(20));
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    bool answered() const { return m_answered; }

private:
    void look();

    std::function<void(QInputDialog&)> m_answer;
    QDeadlineTimer m_deadline;
    QTimer m_poll;
    bool m_answered = false;
};
