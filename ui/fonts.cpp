// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace {

// The design's families, and the metric twin that stands in for both.
const QString designFamily = QStringLiteral("MS Sans Serif");
const QString clockFamily = QStringLiteral("Arial Black");
const QString bundledFamily = QStringLiteral("Liberation Sans");

// The families the fonts ask for: the carried one by its own name once it is
// registered. Asked for by a name that no font has, the font database first
// searches the fallbacks of that name and only then takes the substitute: 6 % of
// the start-up's instructions.
QString captionFamily = designFamily;
QString countdownFamily = clockFamily;

// Read in place from the program's own data, which lives as long as the program:
// copying 400 KB per face would cost start-up time and memory for nothing.
bool registerResourceFont(const QString& path)
{
    const QResource resource(path);
    const QByteArray data =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size()))
            : resource.uncompressedData();
    return QFontDatabase::addApplicationFontFromData(data) >= 0;
}

// True when the build carried Liberation Sans in the program and both of its faces
// could be registered.
bool registerBundledFont()
{
    const QString regular = QStringLiteral(":/fonts/LiberationSans-Regular.ttf");
    if (!QResource(regular).isValid())
        return false; // built to use the system's font
    return registerResourceFont(regular) &&
           registerResourceFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
}

} // namespace

void installDesignFonts()
{
    // The windows were laid out for a classic 8-point UI font; a wider one runs the
    // captions into each other. Liberation Sans is a metric twin of Arial. Carried
    // in the program, it is used whatever the machine has, so every machine shows
    // the same lines.
    if (registerBundledFont()) {
        QFont::insertSubstitution(designFamily, bundledFamily);
        QFont::insertSubstitution(clockFamily, bundledFamily);
        captionFamily = bundledFamily;
        countdownFamily = bundledFamily;
        return;
    }
    QFont::insertSubstitutions(designFamily, {QStringLiteral("Microsoft Sans Serif"),
                                              QStringLiteral("Arial"), bundledFamily});
    QFont::insertSubstitutions(clockFamily, {QStringLiteral("Arial"), bundledFamily});
}

QFont designFont(int pointSize)
{
    QFont font(captionFamily);
    font.setPointSize(pointSize);
    return font;
}

QFont clockFont()
{
    QFont font(countdownFamily);
    font.setPointSize(24);
    font.setWeight(QFont::Bold);
    return font;
}
