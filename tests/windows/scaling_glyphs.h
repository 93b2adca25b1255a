// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QRect>
#include <QString>

class QLabel;

// How a caption reads around a count label that lies in front of a run of spaces
// in it, as the window draws them. Positions are logical pixels in the coordinates
// of the window area that holds both labels, read from the screen's own pixels: an
// edge falls between two device pixels, so at scale 1.5 it may be a half.
struct CaptionAroundCount
{
    QRect count;               // the count label's box
    qreal wordsBeforeEnd = 0;  // right edge of the ink of the words before the spaces
    qreal countInkStart = 0;   // left edge of the count's own ink
    qreal countInkEnd = 0;     // right edge of it
    qreal wordsAfterStart = 0; // left edge of the ink of the words after them
    // The window shows those words exactly as the caption alone draws them:
    // nothing in front of the caption covers any part of them.
    bool wordsBeforeSeen = false;
    bool wordsAfterSeen = false;

    // The bare background between the words and the count, on either side.
    qreal gapBefore() const { return countInkStart - wordsBeforeEnd; }
    qreal gapAfter() const { return wordsAfterStart - countInkEnd; }
};

// before is the caption's text up to the spaces, after the text that follows them.
CaptionAroundCount captionAroundCount(QLabel* caption, QLabel* count, const QString& before,
                                      const QString& after);
