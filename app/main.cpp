// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/application.h"
#include "app/commandline.h"
#include "app/windows.h"
#include "hub/klovo.h"
#include "ui/forms.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;

    exitCleanlyWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    restoreMessages();

    setUpApplication(app);
    Forms forms;
    defineKlovoWindows(forms);
    QObject::connect(&forms, &Forms::allUnloaded, &app, &QApplication::quit);
    forms.get<Klovo>().Show();
    const int status = app.exec();
    // Qt 6.4's Wayland platform now and then hangs while it closes its connection,
    // which would leave the game running with no window. Every window is gone by
    // now and nothing is left to save, so the game ends here.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
