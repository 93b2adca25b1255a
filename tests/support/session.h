// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "ui/forms.h"
#include "ui/inputprompt.h"
#include "ui/random.h"

#include <deque>
#include <functional>
#include <memory>
#include <QList>
#include <QPointer>
#include <QStringList>

class QWidget;

// The largest draw a random source gives, just below 1.
constexpr float largestDraw = drawFrom24Bits(0xffffffu);

// Random draws a test decides in advance. Running out of draws is a test fault.
class ScriptedRandom final : public RandomSource
{
public:
    float Rnd() override;
    void Randomize() override;

    std::deque<float> draws;
    // When set, every draw and re-seed is its (the screenshots' fixed sequence).
    std::unique_ptr<RandomSource> source;
    int drawsTaken = 0;
    int reseeds = 0;
    bool ranOut = false;
};

// Scripted draws that also record the order of re-seeds and draws.
class LoggedRandom final : public RandomSource
{
public:
    explicit LoggedRandom(std::deque<float> values) : m_values(std::move(values)) {}

    float Rnd() override;
    void Randomize() override { log << "seed"; }

    QStringList log;

private:
    std::deque<float> m_values;
};

// Answers the name prompt without a dialog, recording how it was asked.
class ScriptedPrompt final : public InputPrompt
{
public:
    QString InputBox(QWidget* parent, const QString& message, const QString& title) override;

    struct Call
    {
        QPointer<QWidget> parent;
        QString message;
        QString title;
    };
    QList<Call> calls;
    QStringList answers; // "" once they run out, as Cancel gives
    // Runs while the prompt is "open", as the timers that fire under a modal prompt.
    std::function<void()> whileOpen;
    // When set, it answers instead of the script (the real dialog); calls are recorded.
    std::unique_ptr<InputPrompt> answerer;
};

// The six windows on a forms layer with scripted chance and prompt: what every
// test, the storm and the screenshots drive through the drivers.
class Session
{
public:
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Forms forms;
    ScriptedRandom& random;
    ScriptedPrompt& prompt;

    template <class Window> Window& window() { return forms.get<Window>(); }
    // The real name dialog and the clock's chance, as the program has them.
    void useRealPrompt();
    void useRealChance();
    // Both: the session plays as the program itself does.
    void useRealPromptAndChance();
    // Deletes the windows unloaded so far, as the event loop would.
    static void settle();
};
