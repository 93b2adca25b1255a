// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/forms.h"

#include "ui/fault.h"
#include "ui/formtimer.h"

// Keeps the registry of windows: get() finds a loaded one or builds it through its factory, while
// unload() removes it from m_loaded at once and parks it in m_unloading until the event loop
// deletes it. A get() in between therefore builds a fresh window beside the old one.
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
    if (factory == m_factories.constEnd())
        programmingFault(QStringLiteral("no window is named \"%1\"").arg(name));
    // Top-level windows have no parent widget; the registry owns them until unload.
    Form* window = (*factory)(*this).release();
    window->setObjectName(name);
    // Registered before Load(), so a Load() that asks for its own window gets this one instead of
    // building another without end.
    m_loaded.insert(name, window);
    window->Load();
    emit loaded(name);
    return *window;
}

QString Forms::nameOf(const std::type_info& window) const
{
    const auto name = m_names.constFind(std::type_index(window));
    if (name == m_names.constEnd())
        programmingFault(QStringLiteral("no window of type %1 is defined")
                             .arg(QString::fromLatin1(window.name())));
    return *name;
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
    // This also drops a tick already queued, since deliverTick() checks that the timer is active.
    for (FormTimer* timer : window->findChildren<FormTimer*>())
        timer->setInterval(0);
    window->hide();
    window->deleteLater();
    m_unloading.removeAll(nullptr);
    m_unloading.append(window);
    emit unloaded(name);
    // Tested after unloaded(), so a handler that loads another window there prevents
    // allUnloaded().
    if (m_loaded.isEmpty())
        emit allUnloaded();
}
