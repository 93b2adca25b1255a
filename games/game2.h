// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "games/gamewindow.h"
#include "ui/fault.h"
#include "ui/picture.h"

#include <array>

class QLabel;

// The circles game: every quarter second a random cell is given the circle or the
// cross; a click on a circle counts a hit, 100 points each at the time-out.
class Game2 : public GameWindow
{
    Q_OBJECT

public:
    Game2(Forms& forms, MatchAccess match, GameSeat seat);

    // What each circle hit is worth.
    static constexpr int pointsPerCircle = 100;

    // The cell PictureN, n from 1 to 18.
    PictureBox* cell(int n) const { return controlAt(m_cells, "cell", n, 1); }
    ImageControl* Image1(int index) const { return controlAt(m_image1, "Image1", index); }
    FormTimer* Timer2() const { return m_timer2; }

private:
    void spawn();
    void cellClicked(PictureBox* box);
    // Gives the cell its picture and a name that says what it shows.
    void showInCell(PictureBox* box, const Picture& picture);

    std::array<PictureBox*, 18> m_cells{};
    std::array<ImageControl*, 2> m_image1{};
    QLabel* m_hits = nullptr;
    FormTimer* m_timer2 = nullptr;
};
