// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "shell/about.h"

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/shapes.h"

#include <algorithm>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

About::About(Forms& forms) : Form(forms, QStringLiteral("Klovo-About"), 4680, 3975)
{
    QWidget* area = client();
    // The version is the application's, which start-up takes from the build.
    const QString version =
        QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion());
    // clang-format off
    auto* label6 = addLabel(area, "Label6", "klovo-devel@example.org",         {2520, 2160, 1935, 255});
    auto* label5 = addLabel(area, "Label5", "Comments/Bug report email to:",   {2040, 1800, 3015, 375});
    auto* line2  = new Line(area, "Line2", {1440, 1440}, {1440, 3000});
    auto* line1  = new Line(area, "Line1", {600, 2280}, {2280, 2280});
    auto* shape1 = new Shape(area, "Shape1", Shape::Kind::Circle,              {840, 1680, 1215, 1095});
    auto* label4 = addLabel(area, "Label4", "The Klovo developers",            {2880, 1200, 975, 255});
    auto* label2 = addLabel(area, "Label2", version,                           {2880, 240, 1935, 255});
    auto* label1 = addLabel(area, "Label1", "Programmed by ",                  {1800, 960, 2295, 375});
    auto* label3 = addLabel(area, "Label3", "Klovo",                           {1320, 0, 2055, 615});
    auto* command1 = addButton(area, "Command1", "E&xit",                      {3720, 3000, 855, 735});
    // clang-format on

    label3->setFont(designFont(24));
    // The author line is wider than its design box; it grows to the right, where the
    // window has room, rather than showing a cut-off name.
    label4->resize(std::max(label4->width(), label4->sizeHint().width()), label4->height());

    stackFrontToBack(
        {command1, label6, label5, line2, line1, shape1, label4, label2, label1, label3});
    connect(command1, &QPushButton::clicked, this, &Form::Unload);

    // Read whole as it opens, line by line as the eye takes the window in.
    readAsDialog(this);
    readAsOneLine(label3, {label2});
    readAsOneLine(label1, {label4});
    readAsOneLine(label5, {label6});
}
