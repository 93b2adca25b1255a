// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "app/application.h"
#include "app/commandline.h"
#include "app/windows.h"
#include "hub/klovo.h"
#include "ui/forms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;

    exitCleanlyWithoutDisplay();
    QApplication app(argc, argv);
    restoreMessages();

    setUpApplication(app);
    Forms forms;
    defineKlovoWindows(forms);
    QObject::connect(&forms, &Forms::allUnloaded, &app, &QApplication::quit);
    forms.get<Klovo>().Show();
    return app.exec();
}
