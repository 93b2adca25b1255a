#include "ui/look.h"

#include "ui/accessibility.h"

#include <QApplication>
#include <QFont>

void applyKlovoLook(QApplication& app)
{
    // The layout was drawn for a classic 8-point UI font; Qt's default here is about
    // a quarter wider and would run captions into each other. Liberation Sans is a
    // metric twin of Arial and close enough to it.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    app.setFont(font);
    app.setApplicationName(QStringLiteral("klovo"));
    app.setApplicationVersion(QStringLiteral("1.1"));
    // Desktops match the windows to the installed desktop entry and its icon.
    app.setDesktopFileName(QStringLiteral("org.example.Klovo"));
    exposePicturesAsGraphics();
    app.setQuitOnLastWindowClosed(false); // the forms layer ends the program
}

QFont clockFont()
{
    QFont font(QStringLiteral("Arial Black"));
    font.setPointSize(24);
    font.setWeight(QFont::Bold);
    return font;
}
