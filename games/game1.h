// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "games/gamewindow.h"

class PictureBox;
class QLabel;

// The wall game: click the wall hitsToFinish times before the clock runs out.
class Game1 : public GameWindow
{
    Q_OBJECT

public:
    Game1(Forms& forms, MatchAccess match, GameSeat seat);

    PictureBox* wall() const { return m_wall; }
    QLabel* hits() const { return m_hits; }

private:
    PictureBox* m_wall = nullptr;
    QLabel* m_hits = nullptr;
};
