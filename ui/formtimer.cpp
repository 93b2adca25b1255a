// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/formtimer.h"

#include <algorithm>

FormTimer::FormTimer(QObject* parent, const char* name, int intervalMs) : QObject(parent)
{
    setObjectName(QString::fromLatin1(name));
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FormTimer::Timer);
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
