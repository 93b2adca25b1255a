#include "hub/windows.h"
#include "ui/forms.h"
#include "ui/look.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyKlovoLook(app);
    Forms forms;
    defineKlovoWindows(forms);
    QObject::connect(&forms, &Forms::allUnloaded, &app, &QApplication::quit);
    forms.get("klovo").Show();
    return app.exec();
}
