// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "ui/form.h"
#include "ui/inputprompt.h"
#include "ui/random.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <typeindex>

// The forms runtime: one instance of each window, reached by its type (or by its
// name, which the registry gives it). Touching a window that is not loaded loads
// it, hidden, with its design-time values. The random source and the input prompt
// live here so that tests can script them.
class Forms : public QObject
{
    Q_OBJECT

public:
    Forms();
    ~Forms() override;

    // Makes a window type known under its name; it is built on its first touch as
    // Window(forms, arguments...).
    template <class Window, class... Arguments>
    void define(const QString& name, Arguments... arguments)
    {
        m_names.insert(std::type_index(typeid(Window)), name);
        if (!m_defined.contains(name))
            m_defined.append(name);
        m_factories.insert(name, [arguments...](Forms& forms) -> std::unique_ptr<Form> {
            return std::make_unique<Window>(forms, arguments...);
        });
    }

    // A type or name that was never defined is a programming fault.
    template <class Window> Window& get() { return static_cast<Window&>(get(nameOf<Window>())); }
    Form& get(const QString& name);

    template <class Window> bool isLoaded() const { return isLoaded(nameOf<Window>()); }
    bool isLoaded(const QString& name) const { return m_loaded.contains(name); }
    QStringList loadedNames() const;
    // Every name defined, in the order of their first definition.
    QStringList definedNames() const { return m_defined; }

    // Stops the window's timers, hides it and forgets it at once; the object is
    // deleted once control is back in the event loop. Does nothing if not loaded.
    template <class Window> void unload() { unload(nameOf<Window>()); }
    void unload(const QString& name);

    template <class Window> QString nameOf() const { return nameOf(typeid(Window)); }

    RandomSource& random() { return *m_random; }
    void setRandom(std::unique_ptr<RandomSource> random) { m_random = std::move(random); }
    InputPrompt& prompt() { return *m_prompt; }
    void setPrompt(std::unique_ptr<InputPrompt> prompt) { m_prompt = std::move(prompt); }

signals:
    void loaded(const QString& name);
    void unloaded(const QString& name);
    // The last loaded window has been unloaded: the program ends.
    void allUnloaded();

private:
    using Factory = std::function<std::unique_ptr<Form>(Forms&)>;

    QString nameOf(const std::type_info& window) const;

    QHash<std::type_index, QString> m_names;
    QHash<QString, Factory> m_factories;
    QStringList m_defined;
    QHash<QString, QPointer<Form>> m_loaded;
    QList<QPointer<Form>> m_unloading; // deleted later, or by ~Forms at the latest
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<InputPrompt> m_prompt;
};
