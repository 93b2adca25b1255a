// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/formtimer.h"

#include <algorithm>

FormTimer::FormTimer(QObject* parent, const char* name, int intervalMs) : QObject(parent)
{
    setObjectName(QString::fromLatin1(name));
    m_timer.setTimerType(Qt::PreciseTimer);
    // A QTimer does not fire again while its own timeout is still being handled,
    // and a tick can open the modal name prompt, whose event loop runs inside that
    // handler: the countdown would stand still under the prompt. So the tick is
    // only queued here and handled once the timer's own event has returned.
    connect(&m_timer, &QTimer::timeout, this, &FormTimer::deliverTick, Qt::QueuedConnection);
    setInterval(intervalMs);
}

void FormTimer::setInterval(int intervalMs)
{
    m_interval = std::max(intervalMs, 0);
    if (m_interval == 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(std::max(m_interval, shortestPeriodMs));
}

void FormTimer::deliverTick()
{
    // A tick queued before the timer was stopped (the last hit stops the
    // countdown) must not count once more.
    if (m_timer.isActive())
        emit Timer();
}
