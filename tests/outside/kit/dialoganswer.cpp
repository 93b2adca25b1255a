// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/outside/kit/dialoganswer.h"

#include <QApplication>
#include <QInputDialog>

DialogAnswer::DialogAnswer(std::function<void(QInputDialog&)> answer,
                           std::chrono::milliseconds deadline)
    : m_answer(std::move(answer)), m_deadline(deadline)
{
    // The first look comes as soon as an event loop runs, as a zero-time
    // single shot would; the later ones poll.
    m_poll.setInterval(0);
    QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
    m_poll.start();
}

void DialogAnswer::look()
{
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
        m_poll.stop();
        m_answered = true;
        m_answer(*dialog);
        return;
    }
    if (m_deadline.hasExpired())
        qFatal("no modal name dialog came up within the deadline");
    m_poll.setInterval(10);
}
