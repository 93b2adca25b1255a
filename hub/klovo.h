// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "games/match.h"
#include "ui/fault.h"
#include "ui/form.h"

#include <array>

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
    // match is over with a total that beats fifth place, asks for a name.
    void LoadKlovo() override;
    void NewGame() override;
    void ExitKlovo() override;
    void showHighScores() override;

    // game is 1, 2 or 3, as in the controls' names.
    QPushButton* Selgame(int game) const { return controlAt(m_selgame, "Selgame", game, 1); }
    QLabel* GameScore(int game) const override { return controlAt(m_gameScore, "GameScore", game, 1); }
    QLabel* TotalScore() const { return m_totalScore; }
    QLabel* Gameover() const { return m_gameover; }
    QLabel* help(int index) const { return controlAt(m_help, "help", index); }

protected:
    void closeBox() override { ExitKlovo(); }

private:
    void chooseGame(int game);
    void unloadGames();
    void focusNextGame();
    void showHelp(int index);
    bool allGamesPlayed() const;

    std::array<QPushButton*, 3> m_selgame{};
    std::array<QLabel*, 3> m_gameScore{};
    std::array<QLabel*, 5> m_help{};
    QLabel* m_totalScore = nullptr;
    QLabel* m_gameover = nullptr;
};
