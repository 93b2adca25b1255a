// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "hub/windows.h"
#include "ui/forms.h"
#include "ui/look.h"

#include <QApplication>

// Starts the program: the windows are defined by name before the first is fetched, and unloading
// them all ends the event loop.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyKlovoLook(app);
    // Declared after app, so it is destroyed before it.
    Forms forms;
    defineKlovoWindows(forms);
    QObject::connect(&forms, &Forms::allUnloaded, &app, &QApplication::quit);
    forms.get("klovo").Show();
    return app.exec();
}
