// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QObject>
#include <QTimer>

// A form's timer: Interval in milliseconds, 0 stops. It never fires faster than the
// classic desktop timer's 16 ms period. fire() delivers a tick at once, for tests.
class FormTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int shortestPeriodMs = 16;

    FormTimer(QObject* parent, const char* name, int intervalMs);

    int Interval() const { return m_interval; }
    void setInterval(int intervalMs);
    bool isRunning() const { return m_timer.isActive(); }
    // How often it really fires: the interval, or the shortest period.
    int periodMs() const { return m_timer.interval(); }

    void fire() { emit Timer(); }

signals:
    void Timer();

private:
    void deliverTick();

    QTimer m_timer{this};
    int m_interval = 0;
};
