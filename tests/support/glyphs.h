// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <QRect>
#include <QString>

class QLabel;

// How a caption reads around a count label that lies in front of a run of spaces
// in it, as the window draws them. Columns are in the coordinates of the window
// area that holds both labels.
struct CaptionAroundCount
{
    QRect count;             // the count label's box
    int wordsBeforeEnd = 0;  // last column with ink of the words before the spaces
    int wordsAfterStart = 0; // first column with ink of the words after them
    // The window shows those words exactly as the caption alone draws them:
    // nothing in front of the caption covers any part of them.
    bool wordsBeforeSeen = false;
    bool wordsAfterSeen = false;
};

// before is the caption's text up to the spaces, after the text that follows them.
CaptionAroundCount captionAroundCount(QLabel* caption, QLabel* count, const QString& before,
                                      const QString& after);
