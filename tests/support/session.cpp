// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/session.h"

#include "app/windows.h"
#include "ui/inputprompt.h"

#include <QCoreApplication>
#include <QEvent>

// Feeds chance and the name prompt from queues a test fills, and builds the session that hands
// both to the forms. Ownership moves to the forms; the session keeps references, through which a
// test loads draws and answers and reads the records back. Setting a source or answerer bypasses
// the queue but not the recording.
float ScriptedRandom::Rnd()
{
    ++drawsTaken;
    if (source)
        return source->Rnd();
    if (draws.empty()) {
        ranOut = true;
        return 0.0f;
    }
    const float draw = draws.front();
    draws.pop_front();
    return draw;
}

void ScriptedRandom::Randomize()
{
    ++reseeds;
    if (source)
        source->Randomize();
}

float LoggedRandom::Rnd()
{
    log << "draw";
    if (m_values.empty())
        return 0.0f;
    const float value = m_values.front();
    m_values.pop_front();
    return value;
}

QString ScriptedPrompt::InputBox(QWidget* parent, const QString& message, const QString& title)
{
    calls.append({parent, message, title});
    if (answerer)
        return answerer->InputBox(parent, message, title);
    if (whileOpen)
        whileOpen();
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

// forms is declared before random and prompt, so it already exists when their initializers call
// it. Each reference is taken before the move, which leaves owned null.
Session::Session()
    : random([this]() -> ScriptedRandom& {
          auto owned = std::make_unique<ScriptedRandom>();
          ScriptedRandom& ref = *owned;
          forms.setRandom(std::move(owned));
          return ref;
      }()),
      prompt([this]() -> ScriptedPrompt& {
          auto owned = std::make_unique<ScriptedPrompt>();
          ScriptedPrompt& ref = *owned;
          forms.setPrompt(std::move(owned));
          return ref;
      }())
{
    defineKlovoWindows(forms);
}

void Session::settle()
{
    // Delivers deferred deletes for every receiver and leaves other posted events queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Session::useRealPrompt()
{
    prompt.answerer = std::make_unique<DialogPrompt>();
}

void Session::useRealChance()
{
    random.source = std::make_unique<ClockRandom>();
}

void Session::useRealPromptAndChance()
{
    useRealPrompt();
    useRealChance();
}
