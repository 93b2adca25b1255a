// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/windows/scaling_glyphs.h"

#include <algorithm>
#include <cmath>
#include <QImage>
#include <QLabel>

namespace {

// Device-pixel columns.
struct InkSpan
{
    // Both stay -1 until some ink is found. Both ends are inclusive, so a single inked column has
    // first equal to last.
    int first = -1;
    int last = -1;
};

// The columns in [fromX, toX) that hold any pixel other than the background.
InkSpan inkSpan(const QImage& image, int fromX, int toX, QRgb background)
{
    InkSpan span;
    // Clamping to the image keeps pixel() inside its bounds when a rounded edge falls outside.
    for (int x = std::max(fromX, 0); x < std::min(toX, image.width()); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                if (span.first < 0)
                    span.first = x;
                // Columns run left to right, so the latest inked one is the last. One inked pixel
                // settles a column, hence the break.
                span.last = x;
                break;
            }
        }
    }
    return span;
}

// An empty span gives false, so words that left no ink never count as seen. Both images must cover
// the same area, as b is read at a's coordinates.
bool sameColumns(const QImage& a, const QImage& b, InkSpan span)
{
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
    // The caption on its own, then the same place as the window shows it, both at
    // the screen's resolution.
    const QImage alone = caption->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Grabbing through the parent includes sibling labels drawn over the caption, which a grab of
    // the caption alone leaves out.
    const QImage seen = caption->parentWidget()
                            ->grab(caption->geometry())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const qreal scale = alone.devicePixelRatio();
    const QRgb background = caption->palette().color(caption->backgroundRole()).rgb();
    const auto column = [scale](qreal logical) {
        return static_cast<int>(std::lround(logical * scale));
    };

    // Where the words lie by the font's advances; their ink is looked for there.
    const QString text = caption->text();
    const QFontMetricsF metrics(caption->font());
    const qreal textLeft = caption->contentsRect().left();
    const qreal beforeEnd = textLeft + metrics.horizontalAdvance(text.left(before.size()));
    // The search starts past before, so an earlier occurrence of after in the caption is not taken
    // for the later one.
    const qreal afterStart =
        textLeft + metrics.horizontalAdvance(text.left(text.indexOf(after, before.size())));
    const qreal textEnd = textLeft + metrics.horizontalAdvance(text);

    const InkSpan wordsBefore = inkSpan(alone, 0, column(beforeEnd), background);
    const InkSpan wordsAfter = inkSpan(alone, column(afterStart), column(textEnd), background);
    // The count's geometry is in the parent's coordinates, while columns in seen start at the
    // caption's left edge.
    const QRect box = count->geometry().translated(-caption->pos());
    const InkSpan countInk =
        inkSpan(seen, column(box.x()), column(box.x() + box.width()), background);

    const qreal left = caption->x();
    CaptionAroundCount result;
    result.count = count->geometry();
    // The last column is inclusive, so its right edge is one further: column 29 at scale 1.5 gives
    // 30 / 1.5 = 20 logical pixels. Adding left moves that into the parent's coordinates.
    result.wordsBeforeEnd = left + (wordsBefore.last + 1) / scale;
    result.countInkStart = left + countInk.first / scale;
    result.countInkEnd = left + (countInk.last + 1) / scale;
    result.wordsAfterStart = left + wordsAfter.first / scale;
    result.wordsBeforeSeen = sameColumns(alone, seen, wordsBefore);
    result.wordsAfterSeen = sameColumns(alone, seen, wordsAfter);
    return result;
}
