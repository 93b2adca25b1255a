// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QRect>

// Every position and size of the game's design is in twips, 15 to a pixel.
constexpr int twipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

// A control's box as the design tables give it: left, top, width, height in twips.
struct TwipRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    QRect toPixels() const
    {
        return QRect(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                     pixelsFromTwips(height));
    }
};
