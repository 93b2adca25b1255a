// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Writes where the controls that the outside runs aim at sit, read from the
// windows themselves: the scripts and the benchmark never copy a pixel by hand,
// and a moved control moves them all. One "NAME numbers..." line per fact, in
// pixels of the window's client area (below the menu bar) at scale 1, or a count;
// the kit reads it in each language (outside.sh, layoutfacts.py, layoutfacts.h).
// What a player reads stands on "TEXT NAME words..." lines, for the scripts
// that check it (layoutfacts.py's texts()).
#include "app/identity.h"
#include "app/windows.h"
#include "games/countdown.h"
#include "games/game1.h"
#include "games/game3.h"
#include "games/hitcounter.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "shell/about.h"
#include "ui/forms.h"
#include "ui/picture.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

QString numbers(std::initializer_list<int> values)
{
    QStringList texts;
    for (int value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(' '));
}

// x y width height
QString box(const QWidget* control)
{
    const QRect place = control->geometry();
    return numbers({place.x(), place.y(), place.width(), place.height()});
}

// The point a click aims at: the middle, rounded down.
QString centre(const QWidget* control)
{
    const QRect place = control->geometry();
    return numbers({place.x() + place.width() / 2, place.y() + place.height() / 2});
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: klovo_layout FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    // About reads the version as the program's own start-up gives it.
    app.setApplicationVersion(QString::fromLatin1(identity::version));
    Forms forms;
    defineKlovoWindows(forms);
    auto& klovo = forms.get<Klovo>();
    auto& game1 = forms.get<Game1>();
    auto& game3 = forms.get<Game3>();
    auto& table = forms.get<HighScoreTable>();
    auto& about = forms.get<About>();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "klovo_layout: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream out(&file);
    const auto fact = [&out](const char* name, const QString& value) {
        out << name << ' ' << value << '\n';
    };
    out << "# Written by the build (tests/outside/kit/layout); pixels of each client area at scale "
           "1.\n";
    const auto size = [](const Form& window) {
        const QSize client = window.client()->size();
        return numbers({client.width(), client.height()});
    };
    fact("MAIN_CLIENT", size(klovo));
    fact("GAME_CLIENT", size(game1));
    for (int game = 1; game <= Klovo::gameCount; ++game)
        fact(qPrintable(QStringLiteral("SELGAME%1").arg(game)), centre(klovo.Selgame(game)));
    fact("TOTAL_SCORE", box(klovo.TotalScore()));
    fact("EXIT", box(klovo.findChild<QPushButton*>(QStringLiteral("Exit"))));
    fact("WALL", centre(game1.wall()));
    fact("GAME1_HITS", box(game1.hits()));
    fact("BALL_FIELD", box(game3.findChild<QWidget*>(QStringLiteral("Shape1"))));
    fact("GAME_COUNT", numbers({Klovo::gameCount}));
    fact("GAME_SECONDS", numbers({gameSeconds}));
    fact("HITS_TO_FINISH", numbers({hitsToFinish}));

    const auto text = [&out](const QString& name, const QString& value) {
        out << "TEXT " << name << ' ' << QString(value).replace(QLatin1Char('\n'), QLatin1Char(' '))
            << '\n';
    };
    // The hover help of each button, which a screen reader reads as its description.
    for (int game = 1; game <= Klovo::gameCount; ++game)
        text(QStringLiteral("HELP_SELGAME%1").arg(game), klovo.help(game)->text());
    text(QStringLiteral("HELP_EXIT"), klovo.help(Klovo::gameCount + 1)->text());
    // The wall's instruction as read with its count at the start.
    text(QStringLiteral("GAME1_INSTRUCTION"),
         game1.findChild<QLabel*>(QStringLiteral("Label3"))->accessibleName());
    // The table as it first opens: its heading, then place by place its caption,
    // name and score.
    text(QStringLiteral("TABLE_HEADING"),
         table.findChild<QLabel*>(QStringLiteral("Label1"))->text());
    for (int row = 0; row < highScorePlaces; ++row) {
        const QString place = QString::number(row + 1);
        text(QStringLiteral("PLACE") + place, QLatin1String(placeCaptions[row]));
        text(QStringLiteral("TOP_NAME") + place, table.TopName(row)->text());
        text(QStringLiteral("TOP_SCORE") + place, table.TopScore(row)->text());
    }
    // The About window's lines, top down, as a reader reads them: each label that
    // a line begins with, with the texts read in it.
    QList<QLabel*> lines;
    for (QLabel* label : about.client()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->accessibleName().isEmpty())
            lines << label;
    }
    std::sort(lines.begin(), lines.end(),
              [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    for (qsizetype line = 0; line < lines.size(); ++line)
        text(QStringLiteral("ABOUT_LINE%1").arg(line + 1), lines.at(line)->accessibleName());
    return out.status() == QTextStream::Ok && file.flush() ? 0 : 1;
}
