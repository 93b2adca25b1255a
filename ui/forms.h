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

// The forms runtime: one instance of each window, reached by name. Touching a
// window that is not loaded loads it, hidden, with its design-time values. The
// random source and the input prompt live here so that tests can script them.
class Forms : public QObject
{
    Q_OBJECT

public:
    Forms();
    ~Forms() override;

    // Makes a window known by name; it is built on its first touch.
    template <class Window> void define(const QString& name)
    {
        m_factories.insert(name, [](Forms& forms) { return std::make_unique<Window>(forms); });
    }

    Form& get(const QString& name);
    template <class Window> Window& get(const QString& name)
    {
        return static_cast<Window&>(get(name));
    }

    bool isLoaded(const QString& name) const { return m_loaded.contains(name); }
    QStringList loadedNames() const;

    // Stops the window's timers, hides it and forgets it at once; the object is
    // deleted once control is back in the event loop. Does nothing if not loaded.
    void unload(const QString& name);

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

    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<Form>> m_loaded;
    QList<QPointer<Form>> m_unloading; // deleted later, or by ~Forms at the latest
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<InputPrompt> m_prompt;
};
