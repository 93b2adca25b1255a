// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/matchfixture.h"

#include "games/gamewindow.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "ui/formtimer.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

MatchFixture::MatchFixture() : klovo(window<Klovo>())
{
    klovo.Show();
}

namespace {

Form& chooseGame(Forms& forms, int game)
{
    Klovo& klovo = forms.get<Klovo>();
    QTest::mouseClick(klovo.Selgame(game), Qt::LeftButton);
    return forms.get(klovo.games().at(game - 1).window);
}

} // namespace

void playGame(Forms& forms, int game, const QString& score)
{
    auto& window = static_cast<GameWindow&>(chooseGame(forms, game));
    if (window.scoring() == Scoring::CountOwnPoints)
        window.points()->setText(score);
    else
        forms.get<Klovo>().GameScore(game)->setText(score);
    FormTimer* timer1 = timerOf(&window, "Timer1");
    for (int tick = 0; tick < 20 && window.isLoaded(); ++tick)
        timer1->fire();
    KlovoFixture::settle();
}

void playTheRest(Forms& forms, const QString& score)
{
    for (int game = 1; game <= Klovo::gameCount; ++game) {
        if (forms.get<Klovo>().Selgame(game)->isEnabled())
            playGame(forms, game, score);
    }
}

Form& MatchFixture::choose(int game)
{
    return chooseGame(forms, game);
}

HighScoreTable& MatchFixture::table()
{
    return window<HighScoreTable>();
}

QStringList MatchFixture::tableRows()
{
    QStringList rows;
    for (int row = 0; row < highScorePlaces; ++row)
        rows << table().TopName(row)->text() + ' ' + table().TopScore(row)->text();
    return rows;
}

void MatchFixture::trigger(Form& window, const char* item)
{
    window.findChild<QAction*>(QString::fromLatin1(item))->trigger();
    settle();
}
