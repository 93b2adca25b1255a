// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "hub/klovo.h"

#include "scores/highscoretable.h"
#include "scores/ranking.h"
#include "shell/about.h"
#include "shell/menubar.h"
#include "ui/accessibility.h"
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

    // Game k's button, score label and help(k), from its row of the match.
    for (int k = 1; k <= gameCount; ++k) {
        const MatchGame& row = matchGames[static_cast<std::size_t>(k - 1)];
        Game& game = m_games[static_cast<std::size_t>(k - 1)];
        game.button = addButton(area, QStringLiteral("Selgame%1").arg(k),
                                QStringLiteral("GAME %1").arg(k), row.button);
        game.score = addLabel(area, QStringLiteral("Game%1Score").arg(k), "0", row.scoreLabel);
        game.window = QString::fromLatin1(row.window);
        m_help[static_cast<std::size_t>(k)] = addHelp(area, k, row.helpText(), false);
    }
    auto* exit = addButton(area, "Exit", "E&xit", {5520, 3960, 735, 495});
    m_help[exitHelp] = addHelp(area, exitHelp, "Exit this program.", false);

    // clang-format off
    m_gameover   = addLabel(area, "Gameover", "game over", helpBox, Qt::AlignHCenter | Qt::AlignTop);
    auto* label1 = addLabel(area, "Label1", "Total Score", {3600, 240, 1095, 255});
    auto* image1 = new ImageControl(area, "Image1", {0, 0, 6375, 4575});
    m_help[0]    = addHelp(area, 0, "Choose a Game.", true);
    auto* shape1 = new Shape(area, "Shape1", Shape::Kind::RoundedRectangle, {720, 600, 4935, 855});
    m_totalScore = addLabel(area, "TotalScore", "0", {4800, 240, 1095, 255});
    // clang-format on
    // The total reads as labelled by its caption.
    label1->setBuddy(m_totalScore);
    m_gameover->hide();
    for (const Game& game : m_games)
        game.score->hide();

    // The buttons in the order of the games, then Exit: front-most, and the Tab order.
    QList<QWidget*> buttons;
    for (const Game& game : m_games)
        buttons << game.button;
    buttons << exit;

    // Then the drawn controls, front-most first, game texts and scores from the last
    // game to the first. The games' texts in front of Image1 stay up while the
    // pointer moves on over the box; those behind it give way to help(0) there.
    QList<QWidget*> frontToBack = buttons;
    frontToBack << m_gameover << label1 << m_help[exitHelp];
    for (const bool inFront : {true, false}) {
        for (int k = gameCount; k >= 1; --k) {
            if (matchGames[static_cast<std::size_t>(k - 1)].helpInFrontOfImage == inFront)
                frontToBack << m_help[static_cast<std::size_t>(k)];
        }
        if (inFront)
            frontToBack << image1;
    }
    frontToBack << m_help[0] << shape1 << m_totalScore;
    for (auto game = m_games.rbegin(); game != m_games.rend(); ++game)
        frontToBack << game->score;
    stackFrontToBack(frontToBack);

    for (qsizetype next = 1; next < buttons.size(); ++next)
        setTabOrder(buttons.at(next - 1), buttons.at(next));
    m_games.front().button->setFocus();

    auto* mouseMoves = new MouseMoves(area);
    for (int k = 1; k <= gameCount; ++k) {
        const Game& game = m_games[static_cast<std::size_t>(k - 1)];
        connect(game.button, &QPushButton::clicked, this, [this, &game] { chooseGame(game); });
        attachHelp(*mouseMoves, game.button, k);
    }
    connect(exit, &QPushButton::clicked, this, &Klovo::ExitKlovo);
    attachHelp(*mouseMoves, exit, exitHelp);
    mouseMoves->onMouseMove(image1, [this] { showHelp(0); });
}

// The one place a button meets its help text: help(index) shows while the pointer
// moves over it, and describes it to a screen reader.
void Klovo::attachHelp(MouseMoves& mouseMoves, QPushButton* button, int index)
{
    mouseMoves.onMouseMove(button, [this, index] { showHelp(index); });
    // A screen reader says what the hover help says to the pointer.
    button->setAccessibleDescription(help(index)->text());
}

void Klovo::showHelp(int index)
{
    // help(0) is never touched: it shows through whenever the other texts are hidden.
    for (int k = 1; k <= exitHelp; ++k)
        m_help[static_cast<std::size_t>(k)]->setVisible(k == index);
}

void Klovo::chooseGame(const Game& game)
{
    Hide();
    m_lastChosen = static_cast<int>(&game - m_games.data()) + 1;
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
    tellResult();

    const std::int16_t total = int16FromText(m_totalScore->text());
    auto& table = forms().get<HighScoreTable>();
    const std::int16_t lastPlaceScore = int16FromText(table.TopScore(lastPlace)->text());
    if (!allGamesPlayed() || total <= lastPlaceScore)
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
    readNewsWithTitle(this, QString());
    Show();
    focusNextGame();
}

void Klovo::tellResult()
{
    QStringList news;
    if (m_gameover->isVisibleTo(this))
        news << m_gameover->text();
    if (m_lastChosen > 0)
        news << QStringLiteral("%1 score %2")
                    .arg(Selgame(m_lastChosen)->text(), GameScore(m_lastChosen)->text());
    news << QStringLiteral("Total Score %1").arg(m_totalScore->text());
    readNewsWithTitle(this, news.join(QStringLiteral(". ")) + QLatin1Char('.'));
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
