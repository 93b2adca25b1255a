// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/game2.h"

#include "games/spawner.h"
#include "ui/controls.h"
#include "ui/forms.h"
#include "ui/formtimer.h"
#include "ui/numtext.h"
#include "ui/picture.h"

#include <algorithm>
#include <QLabel>

namespace {

const QString circlePicture = QStringLiteral(":/pictures/circle.png");
const QString crossPicture = QStringLiteral(":/pictures/cross.png");

// Cells lie on a 720-twip pitch but are 735 across, so neighbours share a pixel.
TwipRect cellBox(int n)
{
    return {960 + 720 * ((n - 1) % 6), 720 + 720 * ((n - 1) / 6), 735, 735};
}

} // namespace

Game2::Game2(Forms& forms, MatchAccess match, GameSeat seat)
    : GameWindow(forms, std::move(match), seat, {.pointsWidthTwips = 1935})
{
    QWidget* area = client();
    // clang-format off
    addLabel(area, "Label3", "Click the circles",                 {1080, 240, 2175, 255});
    m_hits      = addLabel(area, "hits", "0",                     {120, 1440, 375, 495});
    m_image1[0] = new ImageControl(area, indexedName("Image1", 0), {120, 3000, 750, 750});
    m_image1[1] = new ImageControl(area, indexedName("Image1", 1), {1080, 3000, 750, 750});
    // clang-format on
    m_hits->hide();
    m_image1[0]->setPicture(LoadPicture(circlePicture));
    m_image1[1]->setPicture(LoadPicture(crossPicture));
    for (ImageControl* image : m_image1) {
        image->hide();
        image->setEnabled(false);
    }

    for (int n = 1; n <= 18; ++n) {
        auto* box = new PictureBox(area, QStringLiteral("Picture%1").arg(n), cellBox(n),
                                   PictureBox::Border::Thin);
        m_cells[n - 1] = box;
        // A cross of its own, which is not the shared cross and so never a circle.
        showInCell(box, LoadPicture(crossPicture));
        connect(box, &PictureBox::Click, this, [this, box] { cellClicked(box); });
    }

    m_timer2 = addTimer("Timer2", 250);
    connect(m_timer2, &FormTimer::Timer, this, &Game2::spawn);
}

void Game2::spawn()
{
    // The points catch up with the hits only here, so they trail by up to a tick.
    points()->setText(textFromNumber(numberFromText(m_hits->text()) * pointsPerCircle));
    const Spawn next = spawnDraw(forms().random());
    showInCell(cell(next.cell), Image1(next.pictureIndex)->picture());
}

void Game2::cellClicked(PictureBox* box)
{
    // Identity, not looks: only the very circle object held by Image1(0) counts.
    if (box->picture() != Image1(0)->picture())
        return;
    m_hits->setText(textFromNumber(numberFromText(m_hits->text()) + 1));
    showInCell(box, Image1(1)->picture());
}

void Game2::showInCell(PictureBox* box, const Picture& picture)
{
    box->setPicture(picture);
    // A reader hears whether the cell holds the circle, by the same identity a click
    // is counted by; before the first circle is made, every cell holds a cross.
    const bool circle = picture == Image1(0)->picture();
    const auto n = std::find(m_cells.begin(), m_cells.end(), box) - m_cells.begin() + 1;
    const QString name =
        QStringLiteral("Cell %1, %2")
            .arg(n)
            .arg(circle ? QStringLiteral("blue circle") : QStringLiteral("red cross"));
    if (box->accessibleName() != name)
        box->setAccessibleName(name);
}
