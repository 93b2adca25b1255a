// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/klovotest.h"

#include "app/application.h"
#include "app/windows.h"
#include "ui/formtimer.h"

#include <QLabel>

float ScriptedRandom::Rnd()
{
    ++drawsTaken;
    if (draws.empty()) {
        ranOut = true;
        return 0.0f;
    }
    const float draw = draws.front();
    draws.pop_front();
    return draw;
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
    if (whileOpen)
        whileOpen();
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

KlovoFixture::KlovoFixture()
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

void KlovoFixture::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

bool platformPlacesWindowsAsAsked()
{
    return !onWayland();
}

bool platformActivatesWindowsOnRequest()
{
    return !onWayland();
}

FormTimer* timerOf(QObject* window, const char* name)
{
    return window->findChild<FormTimer*>(QString::fromLatin1(name));
}

QLabel* labelOf(QObject* window, const QString& name)
{
    return window->findChild<QLabel*>(name);
}

void klovoTestLook(QApplication& app)
{
    setUpApplication(app);
}
