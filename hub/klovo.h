// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "games/catalogue.h"
#include "games/match.h"
#include "ui/fault.h"
#include "ui/form.h"

#include <array>
#include <QString>

class MouseMoves;
class QLabel;
class QPushButton;

// The main window: the match state lives in its controls. Game k is still to be
// played while Selgame(k) is enabled; the scores are the captions of hidden labels.
class Klovo : public Form, public Match
{
    Q_OBJECT

public:
    explicit Klovo(Forms& forms);

    // Brings the main window back after a game, adds up the scores and, once the
    // match is over with a total that beats the last place, asks for a name.
    void LoadKlovo() override;
    void NewGame() override;
    void ExitKlovo() override;
    void showHighScores() override;

    // Every game of the match has been played (or given up).
    bool allGamesPlayed() const;

    // One game of the match, built from its row of the catalogue: the button that
    // chooses it, the label that takes its score and its window's name. Everything
    // that goes over the games walks this list, in the order of the buttons.
    struct Game
    {
        QPushButton* button; // SelgameK
        QLabel* score;       // GameKScore
        QString window;      // gameK
    };
    static constexpr int gameCount = matchGameCount;
    const std::array<Game, gameCount>& games() const { return m_games; }

    // game is from 1 to gameCount, as in the controls' names. help(0) is the box's
    // own text, help(k) game k's, help(gameCount + 1) Exit's.
    QPushButton* Selgame(int game) const { return gameNumbered("Selgame", game).button; }
    QLabel* GameScore(int game) const override { return gameNumbered("GameScore", game).score; }
    QLabel* TotalScore() const { return m_totalScore; }
    QLabel* Gameover() const { return m_gameover; }
    QLabel* help(int index) const { return controlAt(m_help, "help", index); }

protected:
    void closeBox() override { ExitKlovo(); }

private:
    const Game& gameNumbered(const char* arrayName, int game) const
    {
        return m_games[controlIndex(m_games.size(), arrayName, game, 1)];
    }
    void chooseGame(const Game& game);
    void unloadGames();
    void focusNextGame();
    // What a listening player hears as the main window comes back from a game.
    void tellResult();
    void showHelp(int index);
    void attachHelp(MouseMoves& mouseMoves, QPushButton* button, int index);

    static constexpr int exitHelp = gameCount + 1;

    std::array<Game, gameCount> m_games{};
    // The game last chosen, whose score the main window tells as it comes back.
    int m_lastChosen = 0;
    std::array<QLabel*, exitHelp + 1> m_help{};
    QLabel* m_totalScore = nullptr;
    QLabel* m_gameover = nullptr;
};
