// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "hub/klovo.h"

#include "games/game1.h"
#include "games/game2.h"
#include "games/game3.h"
#include "scores/highscoretable.h"
#include "shell/about.h"
#include "shell/menubar.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/mousemoves.h"
#include "ui/numtext.h"
#include "ui/picture.h"
#include "ui/shapes.h"

#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr TwipRect helpBox = {840, 720, 4695, 615};

QLabel* addHelp(QWidget* area, int index, const QString& text, bool shown)
{
    QLabel* label = addLabel(area, indexedName("help", index), text, helpBox);
    label->setWordWrap(true);
    label->setVisible(shown);
    return label;
}

} // namespace

Klovo::Klovo(Forms& forms) : Form(forms, QStringLiteral("Klovo"), 6360, 4590)
{
    addMenuBar(*this, [this]() -> MenuCommands& { return *this; });
    QWidget* area = client();

    // clang-format off
    auto* selgame1 = addButton(area, "Selgame1", "GAME 1", {360, 1800, 1800, 2000});
    auto* selgame2 = addButton(area, "Selgame2", "GAME 2", {2280, 1800, 1800, 2000});
    auto* selgame3 = addButton(area, "Selgame3", "GAME 3", {4200, 1800, 1800, 2000});
    auto* exit   = addButton(area, "Exit",     "E&xit",  {5520, 3960, 735, 495});

    // The drawn controls, front-most first.
    m_gameover   = addLabel(area, "Gameover", "game over", helpBox, Qt::AlignHCenter | Qt::AlignTop);
    auto* label1 = addLabel(area, "Label1", "Total Score", {3600, 240, 1095, 255});
    m_help[4]    = addHelp(area, 4, "Exit this program.", false);
    m_help[3]    = addHelp(area, 3, "Click the bouncing ball 20 times before the timer runs out. "
                                    "The faster you click it 20 times the more points you get.", false);
    auto* image1 = new ImageControl(area, "Image1", {0, 0, 6375, 4575});
    m_help[2]    = addHelp(area, 2, "Click on as many blue circles as you can in 20 seconds. "
                                    "The more you click on the more points.", false);
    m_help[1]    = addHelp(area, 1, "Click the wall 20 times before the timer runs out. "
                                    "The faster you click it 20 times the more points you get.", false);
    m_help[0]    = addHelp(area, 0, "Choose a Game.", true);
    auto* shape1 = new Shape(area, "Shape1", Shape::Kind::RoundedRectangle, {720, 600, 4935, 855});
    m_totalScore = addLabel(area, "TotalScore", "0", {4800, 240, 1095, 255});
    auto* game3Score = addLabel(area, "Game3Score", "0", {4200, 1440, 855, 375});
    auto* game2Score = addLabel(area, "Game2Score", "0", {2280, 1440, 855, 375});
    auto* game1Score = addLabel(area, "Game1Score", "0", {360, 1440, 1095, 375});
    // clang-format on
    m_games = {{{selgame1, game1Score, forms.nameOf<Game1>()},
                {selgame2, game2Score, forms.nameOf<Game2>()},
                {selgame3, game3Score, forms.nameOf<Game3>()}}};
    // A screen reader says what the hover help says to the pointer.
    selgame1->setAccessibleDescription(m_help[1]->text());
    selgame2->setAccessibleDescription(m_help[2]->text());
    selgame3->setAccessibleDescription(m_help[3]->text());
    exit->setAccessibleDescription(m_help[4]->text());
    // The total reads as labelled by its caption.
    label1->setBuddy(m_totalScore);
    m_gameover->hide();
    for (const Game& game : m_games)
        game.score->hide();

    stackFrontToBack({selgame1, selgame2, selgame3, exit, m_gameover, label1, m_help[4], m_help[3],
                      image1, m_help[2], m_help[1], m_help[0], shape1, m_totalScore, game3Score,
                      game2Score, game1Score});
    setTabOrder(selgame1, selgame2);
    setTabOrder(selgame2, selgame3);
    setTabOrder(selgame3, exit);
    selgame1->setFocus();

    auto* mouseMoves = new MouseMoves(area);
    // Game k's help is help(k).
    for (int k = 1; k <= static_cast<int>(m_games.size()); ++k) {
        const Game& game = m_games[static_cast<std::size_t>(k - 1)];
        connect(game.button, &QPushButton::clicked, this, [this, &game] { chooseGame(game); });
        mouseMoves->onMouseMove(game.button, [this, k] { showHelp(k); });
    }
    connect(exit, &QPushButton::clicked, this, &Klovo::ExitKlovo);
    mouseMoves->onMouseMove(exit, [this] { showHelp(4); });
    mouseMoves->onMouseMove(image1, [this] { showHelp(0); });
}

void Klovo::showHelp(int index)
{
    // help(0) is never touched: it shows through whenever texts 1 to 4 are hidden.
    for (int k = 1; k <= 4; ++k)
        m_help[k]->setVisible(k == index);
}

void Klovo::chooseGame(const Game& game)
{
    Hide();
    // Only the chosen game's window is touched, and so loaded.
    forms().get(game.window).Show();
    game.button->setEnabled(false);
}

bool Klovo::allGamesPlayed() const
{
    return std::none_of(m_games.begin(), m_games.end(),
                        [](const Game& game) { return game.button->isEnabled(); });
}

void Klovo::focusNextGame()
{
    // The button of a game just played is disabled while the window is hidden, and
    // Qt would then leave the focus wherever the chain ends: on Exit, where a stray
    // Space would quit. The next game to play takes it; with none left, no button.
    for (const Game& game : m_games) {
        if (game.button->isEnabled()) {
            game.button->setFocus();
            return;
        }
    }
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void Klovo::LoadKlovo()
{
    Show();
    focusNextGame();
    long sum = 0;
    for (const Game& game : m_games)
        sum += int16FromText(game.score->text());
    m_totalScore->setText(textFromNumber(int16FromInt(sum)));
    if (allGamesPlayed())
        m_gameover->show();

    const std::int16_t total = int16FromText(m_totalScore->text());
    auto& table = forms().get<HighScoreTable>();
    const std::int16_t fifthPlace = int16FromText(table.TopScore(4)->text());
    if (!allGamesPlayed() || total <= fifthPlace)
        return;

    const QString name = forms().prompt().InputBox(
        this, QStringLiteral("You have achieved a high score. Please type in your name."),
        QStringLiteral("KLOVO"));
    table.HighName()->setText(name);
    table.HighScore()->setText(m_totalScore->text());
    table.HIGH();
    table.Show();
}

void Klovo::NewGame()
{
    unloadGames();
    const QString zero = textFromNumber(0);
    m_totalScore->setText(zero);
    for (const Game& game : m_games) {
        game.score->setText(zero);
        game.button->setEnabled(true);
    }
    m_gameover->hide();
    Show();
    focusNextGame();
}

void Klovo::ExitKlovo()
{
    // The unloads after the main window's own still run: this object lives until
    // control is back in the event loop.
    unloadGames();
    forms().unload<Klovo>();
    forms().unload<HighScoreTable>();
    forms().unload<About>();
}

void Klovo::showHighScores()
{
    forms().get<HighScoreTable>().Show();
}

void Klovo::unloadGames()
{
    for (const Game& game : m_games)
        forms().unload(game.window);
}
