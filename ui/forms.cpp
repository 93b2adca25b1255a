// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/forms.h"

#include "ui/formtimer.h"

Forms::Forms()
    : m_random(std::make_unique<ClockRandom>()), m_prompt(std::make_unique<DialogPrompt>())
{
}

Forms::~Forms()
{
    const auto windows = m_loaded.values() + m_unloading;
    m_loaded.clear();
    m_unloading.clear();
    for (const QPointer<Form>& window : windows)
        delete window.data();
}

Form& Forms::get(const QString& name)
{
    if (const auto found = m_loaded.constFind(name); found != m_loaded.constEnd() && *found)
        return **found;
    const auto factory = m_factories.constFind(name);
    Q_ASSERT_X(factory != m_factories.constEnd(), "Forms::get", qPrintable(name));
    // Top-level windows have no parent widget; the registry owns them until unload.
    Form* window = (*factory)(*this).release();
    m_loaded.insert(name, window);
    window->Load();
    emit loaded(name);
    return *window;
}

QStringList Forms::loadedNames() const
{
    return m_loaded.keys();
}

void Forms::unload(const QString& name)
{
    const QPointer<Form> window = m_loaded.take(name);
    if (!window)
        return;
    for (FormTimer* timer : window->findChildren<FormTimer*>())
        timer->setInterval(0);
    window->hide();
    window->deleteLater();
    m_unloading.removeAll(nullptr);
    m_unloading.append(window);
    emit unloaded(name);
    if (m_loaded.isEmpty())
        emit allUnloaded();
}
