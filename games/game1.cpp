// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "games/game1.h"

#include "games/hitcounter.h"
#include "ui/controls.h"
#include "ui/numtext.h"
#include "ui/picture.h"

#include <QLabel>

Game1::Game1(Forms& forms, MatchAccess match, GameSeat seat)
    : GameWindow(forms, std::move(match), seat, {.pointsWidthTwips = 615})
{
    QWidget* area = client();
    // The six spaces leave room for the count that lies over them; the second
    // "times" falls past the label's right edge and is never seen.
    const QString instruction = QStringLiteral("Click the wall      more times times");
    const auto sunken3D = PictureBox::Border::Sunken3D;
    // clang-format off
    m_wall       = new PictureBox(area, "wall", {1080, 720, 4335, 2535}, sunken3D);
    // Centred, the count keeps a space's width from "wall" and from "more".
    m_hits       = addLabel(area, "hits", textFromNumber(hitsToFinish), {2040, 240, 255, 255},
                            Qt::AlignHCenter | Qt::AlignTop);
    auto* label3 = addLabel(area, "Label3", instruction,                 {1080, 240, 2055, 255});
    // clang-format on
    stackFrontToBack({m_wall, m_hits, label3});
    setCountCaption(label3, m_hits);

    m_wall->setPicture(LoadPicture(QStringLiteral(":/pictures/wall.png")));
    m_wall->setAccessibleName(QStringLiteral("Brick wall"));
    connect(m_wall, &PictureBox::Click, this, [this] { takeHit(m_hits); });
}
