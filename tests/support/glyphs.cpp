// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/support/glyphs.h"

#include <algorithm>
#include <QImage>
#include <QLabel>

namespace {

// Tells whether a caption's words stay readable around a count label placed over its middle. The
// caption is grabbed twice, alone and as its parent window shows it, and the columns holding ink
// before and after the gap are compared pixel by pixel. A span of -1 means that no ink was found.
struct InkSpan
{
    int first = -1;
    int last = -1;
};

// The columns in [fromX, toX) that hold any pixel other than the background.
InkSpan inkSpan(const QImage& image, int fromX, int toX, QRgb background)
{
    InkSpan span;
    for (int x = std::max(fromX, 0); x < std::min(toX, image.width()); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                if (span.first < 0)
                    span.first = x;
                span.last = x;
                // One differing pixel settles the column.
                break;
            }
        }
    }
    return span;
}

bool sameColumns(const QImage& a, const QImage& b, InkSpan span)
{
    // Words that left no ink count as not seen, so an empty caption cannot pass.
    if (span.first < 0)
        return false;
    for (int x = span.first; x <= span.last; ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

} // namespace

CaptionAroundCount captionAroundCount(QLabel* caption, QLabel* count, const QString& before,
                                      const QString& after)
{
    // The caption on its own, then the same place as the window shows it.
    const QImage alone = caption->grab().toImage();
    // Grabbing the parent takes in whatever siblings lie over the caption, which the caption's own
    // grab leaves out.
    const QImage seen = caption->parentWidget()->grab(caption->geometry()).toImage();
    const QRgb background = caption->palette().color(caption->backgroundRole()).rgb();

    const QString text = caption->text();
    const QFontMetrics metrics(caption->font());
    const int textLeft = caption->contentsRect().left();
    const int beforeEnd = textLeft + metrics.horizontalAdvance(text.left(before.size()));
    // The search starts past the first words, so the same text inside them is not taken for the
    // words after the gap. Positions are measured from the left edge, which suits left-aligned
    // text.
    const int afterStart =
        textLeft + metrics.horizontalAdvance(text.left(text.indexOf(after, before.size())));

    const InkSpan wordsBefore = inkSpan(alone, 0, beforeEnd, background);
    const InkSpan wordsAfter =
        inkSpan(alone, afterStart, textLeft + metrics.horizontalAdvance(text), background);

    CaptionAroundCount result;
    result.count = count->geometry();
    // Adding x() turns a column of the caption into one of its parent, to compare with the count's
    // geometry: column 42 of a caption at 30 is 72.
    result.wordsBeforeEnd = caption->x() + wordsBefore.last;
    result.wordsAfterStart = caption->x() + wordsAfter.first;
    result.wordsBeforeSeen = sameColumns(alone, seen, wordsBefore);
    result.wordsAfterSeen = sameColumns(alone, seen, wordsAfter);
    return result;
}
