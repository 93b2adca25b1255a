// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The pictures the games show, measured against what the game's design says of
// them, and the program's icon at every size it ships in.
#include "app/windows.h"
#include "tests/support/klovotest.h"
#include "ui/picture.h"

#include <functional>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <vector>

namespace {

// These values carry no alpha byte, because rgbAt strips it: opaque white is read as 0xffffffff
// and becomes 0xffffff. A colour built with qRgb() has alpha 0xff and would equal none of them.
constexpr QRgb white = 0xffffff;
constexpr QRgb black = 0x000000;
constexpr QRgb orange = 0xff9c29;
constexpr QRgb yellow = 0xfff74a;
constexpr QRgb brown = 0xb57300;
constexpr QRgb darkRed = 0xb52100;
constexpr QRgb red = 0xce2900;
constexpr QRgb ring = 0x0008a5;
constexpr QRgb crossRed = 0xff0000;
constexpr QRgb ballGreen = 0x52ff31;
constexpr QRgb ballGreen2 = 0x5aff39;

// For a palette picture pixel() looks up the colour behind the index. Dropping alpha makes a fully
// clear pixel read like an opaque one, so a caller that cares must test qAlpha on the image
// itself.
QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

// An omitted area is a null QRect and stands for the whole image. Other areas are not clipped, so
// the caller must keep them inside the image.
QSet<QRgb> coloursOf(const QImage& image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    QSet<QRgb> colours;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. QRect(0,
    // 28, 292, 5) covers rows 28 to 32.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(rgbAt(image, x, y));
    }
    return colours;
}

// The white area around (x, y) that a ring closes in, as a bounding box.
QRect enclosedWhite(const QImage& image, QPoint start)
{
    QRect bounds(start, start);
    // A flood fill with the vector as its stack. The start point is taken without a look at its
    // colour, so the caller must pass a white one.
    std::vector<QPoint> open{start};
    QSet<QPair<int, int>> seen{{start.x(), start.y()}};
    while (!open.empty()) {
        const QPoint point = open.back();
        open.pop_back();
        bounds = bounds.united(QRect(point, point));
        // Only the four direct neighbours are followed. A diagonal step would slip out through a
        // ring whose pixels touch just at their corners.
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = point + step;
            // The bounds test has to come first, since rgbAt must not be asked for a pixel outside
            // the image. Reaching the edge is no error: a ring with a gap simply gives a larger
            // box than expected.
            if (!image.rect().contains(next) || rgbAt(image, next.x(), next.y()) != white ||
                seen.contains({next.x(), next.y()}))
                continue;
            // Marked when pushed, not when popped, so a pixel reached from two sides enters the
            // stack once and the loop ends.
            seen.insert({next.x(), next.y()});
            open.push_back(next);
        }
    }
    return bounds;
}

using Runs = QList<QPair<int, int>>;

// The runs of columns for which the test holds, as first and last column.
Runs columnRuns(int width, const std::function<bool(int)>& holds)
{
    Runs runs;
    for (int x = 0; x < width; ++x) {
        if (!holds(x))
            continue;
        // A column directly after the last run lengthens it, and any other opens a new one.
        // Columns 3, 4, 5 and 9 give {3, 5} and {9, 9}, in order and with no two runs adjacent.
        if (!runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else
            runs.append({x, x});
    }
    return runs;
}

// The runs of one colour along a row.
Runs runsOf(const QImage& image, int y, QRgb colour)
{
    return columnRuns(image.width(), [&](int x) { return rgbAt(image, x, y) == colour; });
}

// The columns black from the first row to the last: the joints between bricks and
// the black at a course's ends.
Runs blackColumns(const QImage& image, int firstRow, int lastRow)
{
    // A column counts only if its set of colours is exactly {black}. One pixel of another colour
    // in those rows takes it out and splits the run around it.
    const QSet<QRgb> onlyBlack{black};
    return columnRuns(image.width(), [&](int x) {
        return coloursOf(image, QRect(x, firstRow, 1, lastRow - firstRow + 1)) == onlyBlack;
    });
}

// Each channel is held against 0xc0 (192) by itself: tolerance 8 accepts 184 to 200. The channels
// may differ within that range, so a slightly tinted grey passes.
bool nearGrey(QRgb colour, int tolerance)
{
    return std::abs(qRed(colour) - 0xc0) <= tolerance &&
           std::abs(qGreen(colour) - 0xc0) <= tolerance &&
           std::abs(qBlue(colour) - 0xc0) <= tolerance;
}

// Green must lead both other channels by more than 100. ballGreen, 0x52ff31, leads by 173 and 206;
// a grey leads by 0.
bool mostlyGreen(QRgb colour)
{
    return qGreen(colour) - qRed(colour) > 100 && qGreen(colour) - qBlue(colour) > 100;
}

// Reads the drawing from the picture directory on disk, not from the resources. The common ARGB32
// format lets the result be compared with other images and its alpha be read pixel by pixel. A
// file that fails to load gives a null image of size 0 by 0.
QImage drawnIcon(int size)
{
    return QImage(QStringLiteral(KLOVO_PICTURE_DIR "/icon%1.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// The scalable icon painted pixel for pixel: it holds nothing but rectangles.
QImage paintedSvg(const QString& path, QString* problem)
{
    // The problem string is written only on failure, so the caller passes an empty one and tests
    // whether it is still empty.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read");
        return {};
    }
    QXmlStreamReader svg(&file);
    QImage image;
    // readNextStartElement() enters the current element. The first call finds the root, later ones
    // its children, and it returns false at the root's end tag as well as on a read error.
    while (svg.readNextStartElement()) {
        if (svg.name() == QLatin1String("svg")) {
            // A view box of "0 0 32 32" splits into four parts, of which the last two become the
            // image's width and height. The origin is not applied to the rectangles.
            const QStringList box = svg.attributes().value("viewBox").toString().split(' ');
            if (box.size() != 4 ||
                svg.attributes().value("shape-rendering") != QLatin1String("crispEdges")) {
                *problem = QStringLiteral("not a crisp view box");
                return {};
            }
            image = QImage(box[2].toInt(), box[3].toInt(), QImage::Format_ARGB32);
            // A new QImage holds undefined pixels. Places no rectangle covers must be clear for
            // the comparison with the drawn icon.
            image.fill(Qt::transparent);
            continue; // into the rectangles
        }
        const auto number = [&](const char* name) { return svg.attributes().value(name).toInt(); };
        // The null image also catches a rectangle that comes before any view box has set the size.
        if (svg.name() != QLatin1String("rect") || image.isNull()) {
            *problem = QStringLiteral("unexpected <%1>").arg(svg.name());
            return {};
        }
        // The painter lives for one rectangle, so none is still active on the image when it is
        // returned. Rectangles are painted in document order, a later one over an earlier one.
        QPainter painter(&image);
        painter.fillRect(number("x"), number("y"), number("width"), number("height"),
                         QColor(svg.attributes().value("fill").toString()));
        // Moves past the rectangle's end tag. Without it the next readNextStartElement() would
        // meet that tag, return false and end the loop after the first rectangle.
        svg.skipCurrentElement();
    }
    // The loop ends in the same way for a complete document and for broken XML; only the reader's
    // error state tells them apart.
    if (svg.hasError())
        *problem = svg.errorString();
    return image;
}

} // namespace

// Each slot loads the images it needs and shares nothing with the others, so they can run singly
// and in any order. Qt Test runs a slot once for every row of the slot with the same name and the
// ending _data.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyPicture_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("size");
        QTest::newRow("wall") << ":/pictures/wall.png" << QSize(292, 185);
        QTest::newRow("circle") << ":/pictures/circle.png" << QSize(50, 50);
        QTest::newRow("cross") << ":/pictures/cross.png" << QSize(50, 50);
        QTest::newRow("ball") << ":/pictures/ball.png" << QSize(49, 48);
    }
    // Each is an opaque palette picture: its size, no transparency, at most 256 colours.
    void everyPicture()
    {
        QFETCH(QString, resource);
        QFETCH(QSize, size);
        const QImage image(resource);
        // An unreadable resource fails here with size 0 by 0, before the loops below would pass
        // over it without checking a pixel.
        QCOMPARE(image.size(), size);
        // The conversion turns a transparent palette entry into an alpha below 255, and gives 255
        // to every pixel of a format without alpha.
        const QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < alpha.height(); ++y) {
            for (int x = 0; x < alpha.width(); ++x)
                QCOMPARE(qAlpha(alpha.pixel(x, y)), 255);
        }
        QVERIFY(coloursOf(image).size() <= 256);
    }

    void circle()
    {
        const QImage image(":/pictures/circle.png");
        QCOMPARE(coloursOf(image), (QSet<QRgb>{white, ring}));
        // Uniting a null rectangle with another gives the other, so the first ring pixel found
        // starts the box.
        QRect ringBounds;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                if (rgbAt(image, x, y) == ring)
                    ringBounds = ringBounds.united(QRect(x, y, 1, 1));
            }
        }
        // Both corner points belong to the box: columns 5 to 44 and rows 4 to 43, 40 pixels each
        // way.
        QCOMPARE(ringBounds, QRect(QPoint(5, 4), QPoint(44, 43)));
        // The hole is closed: the white inside stops at the ring.
        QCOMPARE(enclosedWhite(image, {25, 24}), QRect(QPoint(9, 8), QPoint(40, 39)));
        // The ring is 4 pixels thick here: columns 5 to 8 on the left and, mirrored by 49 - x, 44
        // down to 41 on the right. That leaves the white columns 9 to 40 found above.
        for (int x = 5; x <= 8; ++x) {
            QCOMPARE(rgbAt(image, x, 23), ring);
            QCOMPARE(rgbAt(image, 49 - x, 23), ring);
        }
        // A true circle: the same from the left and the right, from above and below.
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 50; ++x) {
                QCOMPARE(rgbAt(image, x, y), rgbAt(image, 49 - x, y));
                // The ring's rows 4 to 43 are centred on 23.5, so row y mirrors to 47 - y, while
                // columns mirror to 49 - x. Rows 48 and 49 have no counterpart, which is why the
                // outer loop stops at 48.
                QCOMPARE(rgbAt(image, x, y), rgbAt(image, x, 47 - y));
            }
        }
    }

    void cross_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Runs>("redRuns");
        // Each bar is cut by the square at the top and the bottom.
        QTest::newRow("top edge") << 0 << Runs{{0, 4}, {45, 49}};
        // In row y one bar covers columns y - 5 to y + 4 and the other is its mirror image. Row 10
        // gives 5 to 14 and 35 to 44; in row 0 the first bar would start at -5 and is cut to 0 to
        // 4.
        QTest::newRow("bars whole") << 10 << Runs{{5, 14}, {35, 44}};
        // The bars are 15 to 24 and 25 to 34. With no white column between them runsOf reports a
        // single run.
        QTest::newRow("bars touch") << 20 << Runs{{15, 34}};
        // Here they overlap, 19 to 28 and 21 to 30, so the single run is narrower than in row 20.
        QTest::newRow("crossing") << 24 << Runs{{19, 30}};
        QTest::newRow("apart again") << 35 << Runs{{10, 19}, {30, 39}};
        // The bar 44 to 53 is cut at 49. It keeps 6 columns where the top row keeps 5, as the
        // formula is not symmetric from top to bottom.
        QTest::newRow("bottom edge") << 49 << Runs{{0, 5}, {44, 49}};
    }
    void cross()
    {
        QFETCH(int, row);
        QFETCH(Runs, redRuns);
        const QImage image(":/pictures/cross.png");
        QCOMPARE(coloursOf(image), (QSet<QRgb>{white, crossRed}));
        QCOMPARE(runsOf(image, row, crossRed), redRuns);
    }

    // Corner to corner, mirrored left to right, and 10 pixels across in every row.
    void crossShape()
    {
        const QImage image(":/pictures/cross.png");
        for (QPoint corner : {QPoint(0, 0), QPoint(49, 0), QPoint(0, 49), QPoint(49, 49)})
            QCOMPARE(rgbAt(image, corner.x(), corner.y()), crossRed);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x)
                QCOMPARE(rgbAt(image, x, y), rgbAt(image, 49 - x, y));
            const QList<QPair<int, int>> runs = runsOf(image, y, crossRed);
            // Rows 5 to 45 are those where neither bar is cut by the side: row 5 starts at column
            // 0, row 45 ends at column 49. In rows 20 to 30 the bars form one run, so their width
            // cannot be measured and only the mirror test applies.
            if (runs.size() == 2 && y >= 5 && y <= 45) {
                QCOMPARE(runs[0].second - runs[0].first + 1, 10);
                QCOMPARE(runs[1].second - runs[1].first + 1, 10);
            }
        }
    }

    // Black mortar: two rows at the top and a band of 5 below each course; then the
    // yellow top edge of a seventh course.
    void wallMortar()
    {
        const QImage image(":/pictures/wall.png");
        // Comparing sets works both ways: no other colour may occur, and each of the seven must
        // occur somewhere.
        QCOMPARE(coloursOf(image), (QSet<QRgb>{black, white, orange, yellow, brown, darkRed, red}));
        QCOMPARE(coloursOf(image, QRect(0, 0, 292, 2)), QSet<QRgb>{black});
        // The bands repeat every 30 rows. The one at 28 covers rows 28 to 32, and the second
        // course starts at 33.
        for (int band : {28, 58, 88, 118, 148, 178}) {
            QVERIFY2(coloursOf(image, QRect(0, band, 292, 5)) == QSet<QRgb>{black},
                     qPrintable(QString::number(band)));
            // The row above a band must hold some other colour, which pins the band's first row.
            // Otherwise a thicker band would pass too.
            QVERIFY(coloursOf(image, QRect(0, band - 1, 292, 1)) != QSet<QRgb>{black});
        }
        QCOMPARE(coloursOf(image, QRect(0, 183, 292, 2)), QSet<QRgb>{yellow});
    }

    void wallCourse_data()
    {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("lastRow");
        // Each number is the first column of a joint 4 columns wide. A course has one brick more
        // than it has joints, and wallCourse relies on that to find the edges.
        QTest::addColumn<QList<int>>("joints");
        QTest::addColumn<QList<QRgb>>("bricks");
        using Joints = QList<int>;
        using Bricks = QList<QRgb>;
        QTest::newRow("course 1") << 2 << 27 << Joints{28, 88, 148, 208, 258}
                                  << Bricks{red, orange, darkRed, red, orange, yellow};
        QTest::newRow("course 2") << 33 << 57 << Joints{58, 119, 179, 238}
                                  << Bricks{yellow, orange, brown, orange, brown};
        QTest::newRow("course 3") << 63 << 87 << Joints{28, 88, 147, 209, 258}
                                  << Bricks{darkRed, brown, orange, red, darkRed, orange};
        QTest::newRow("course 4") << 93 << 117 << Joints{59, 120, 179, 237}
                                  << Bricks{orange, yellow, brown, yellow, brown};
        QTest::newRow("course 5") << 123 << 147 << Joints{28, 88, 148, 209, 260}
                                  << Bricks{yellow, orange, red, darkRed, orange, darkRed};
        QTest::newRow("course 6") << 153 << 177 << Joints{57, 118, 179, 238}
                                  << Bricks{darkRed, brown, orange, brown, red};
    }
    // The joints and the black at the ends, as measured, and the colour of each brick
    // between them, texture aside.
    void wallCourse()
    {
        QFETCH(int, firstRow);
        QFETCH(int, lastRow);
        QFETCH(QList<int>, joints);
        QFETCH(QList<QRgb>, bricks);
        const QImage image(":/pictures/wall.png");
        const int rows = lastRow - firstRow + 1;
        // This local list hides the colour constant of the same name, so the colour is written
        // ::black further down.
        QList<QPair<int, int>> black = blackColumns(image, firstRow, lastRow);
        // A half brick at the left edge and one cut by the right, or black at both ends.
        const bool openEnds = bricks.size() == 6;
        if (!openEnds) {
            // Must come before takeFirst() and takeLast(), which need a list that is not empty.
            QVERIFY(black.size() >= 2);
            // The black ends are taken out of the list so that what remains is the joints alone.
            QCOMPARE(black.takeFirst(), (QPair<int, int>(0, 2)));
            const QPair<int, int> end = black.takeLast();
            QVERIFY2((end.first == 287 || end.first == 288) && end.second == 291,
                     qPrintable(QString::number(end.first)));
        }
        QList<int> measured;
        for (const auto& [first, last] : black) {
            QCOMPARE(last - first + 1, 4);
            measured.append(first);
        }
        QCOMPARE(measured, joints);

        // The list holds a left and a right edge for each brick in turn. Course 2 gives 3, 57, 62,
        // 118 and so on: brick 1 is columns 3 to 57, the joint 58 to 61, brick 2 starts at 62. The
        // braces make a list with one element, not a list of that length.
        QList<int> edges{openEnds ? 0 : 3};
        for (int joint : joints)
            edges << joint - 1 << joint + 4;
        // The black end may begin at 287 or 288, so the last brick is measured up to 286, which is
        // brick in both cases.
        edges << (openEnds ? 291 : 286);
        for (int b = 0; b < bricks.size(); ++b) {
            const int left = edges[2 * b], right = edges[2 * b + 1];
            QHash<QRgb, int> counts;
            for (int y = firstRow; y <= lastRow; ++y) {
                for (int x = left; x <= right; ++x)
                    ++counts[rgbAt(image, x, y)];
            }
            const QString brick = QStringLiteral("brick %1").arg(b + 1);
            const int area = (right - left + 1) * rows;
            // More than nine tenths in whole numbers. Brick 1 of course 2 has 55 * 25 = 1375
            // pixels and needs at least 1238 of its own colour.
            QVERIFY2(counts.value(bricks[b]) * 10 > area * 9, qPrintable(brick));
            // Whatever is left must be white or black specks; a single pixel of another brick's
            // colour makes the sum too small.
            QVERIFY2(counts.value(bricks[b]) + counts.value(white) + counts.value(::black) == area,
                     qPrintable(brick));
        }
    }

    // The texture: single white and black pixels over the bricks, about 140 and 150.
    void wallTexture()
    {
        const QImage image(":/pictures/wall.png");
        int whiteSpecks = 0, blackSpecks = 0;
        // Looks at all eight neighbours, leaving out those beyond the image's edge. For black this
        // includes the mortar, so a black speck may not touch a joint or a band either.
        const auto alone = [&](int x, int y, QRgb colour) {
            for (int ny = y - 1; ny <= y + 1; ++ny) {
                for (int nx = x - 1; nx <= x + 1; ++nx) {
                    if ((nx != x || ny != y) && image.rect().contains(nx, ny) &&
                        rgbAt(image, nx, ny) == colour)
                        return false;
                }
            }
            return true;
        };
        // The rows of the six courses, between the mortar bands.
        for (const auto& [firstRow, lastRow] :
             Runs{{2, 27}, {33, 57}, {63, 87}, {93, 117}, {123, 147}, {153, 177}}) {
            // Joints and black ends are black by design. Their columns are collected first so that
            // they are not counted as specks.
            QSet<int> mortar;
            for (const auto& [first, last] : blackColumns(image, firstRow, lastRow)) {
                for (int x = first; x <= last; ++x)
                    mortar.insert(x);
            }
            for (int y = firstRow; y <= lastRow; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb colour = rgbAt(image, x, y);
                    if (colour == white) {
                        ++whiteSpecks;
                        QVERIFY2(alone(x, y, white),
                                 qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    } else if (colour == black && !mortar.contains(x)) {
                        ++blackSpecks;
                        QVERIFY2(alone(x, y, black),
                                 qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    }
                }
            }
        }
        QVERIFY2(whiteSpecks >= 120 && whiteSpecks <= 160,
                 qPrintable(QString::number(whiteSpecks)));
        QVERIFY2(blackSpecks >= 130 && blackSpecks <= 170,
                 qPrintable(QString::number(blackSpecks)));
        int whiteAnywhere = 0; // all of it on the bricks
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                whiteAnywhere += rgbAt(image, x, y) == white ? 1 : 0;
        }
        // Equal totals mean that no white pixel lies outside the rows of the six courses.
        QCOMPARE(whiteAnywhere, whiteSpecks);
    }

    void ball()
    {
        const QImage image(":/pictures/ball.png");
        for (QPoint corner : {QPoint(0, 0), QPoint(48, 0), QPoint(0, 47), QPoint(48, 47)}) {
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    // dx and dy count inwards from each corner, so on the right the columns are
                    // 48, 47 and 46. The picture is 49 wide but 48 high, hence 48 and 47.
                    const int x = corner.x() == 0 ? dx : 48 - dx;
                    const int y = corner.y() == 0 ? dy : 47 - dy;
                    QVERIFY2(nearGrey(rgbAt(image, x, y), 8),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
        }
        const auto edgeTouched = [&](QRect edge) {
            for (int y = edge.top(); y <= edge.bottom(); ++y) {
                for (int x = edge.left(); x <= edge.right(); ++x) {
                    if (mostlyGreen(rgbAt(image, x, y)))
                        return true;
                }
            }
            return false;
        };
        // One clearly green pixel on each of the four sides shows that the ball fills the
        // picture's whole width and height.
        QVERIFY(edgeTouched(QRect(0, 0, 49, 1)));
        QVERIFY(edgeTouched(QRect(0, 47, 49, 1)));
        QVERIFY(edgeTouched(QRect(0, 0, 1, 48)));
        QVERIFY(edgeTouched(QRect(48, 0, 1, 48)));
        // The body: an even mix of two greens.
        QHash<QRgb, int> body;
        // The middle square is 20 by 20, 400 pixels. With exactly two colours in it, each must
        // take at least 160, or 40 percent.
        for (int y = 14; y < 34; ++y) {
            for (int x = 14; x < 34; ++x)
                ++body[rgbAt(image, x, y)];
        }
        QCOMPARE(body.size(), 2);
        QVERIFY(body.value(ballGreen) >= 160 && body.value(ballGreen2) >= 160);
        // Faint greenish dots in the grey corners.
        int dots = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 49; ++x) {
                const QRgb colour = rgbAt(image, x, y);
                // The tolerance is wider than at the corners, 12 instead of 8, to let in the tint,
                // and green above red tells a dot from plain grey. The ball's body is far from
                // 0xc0 and does not count.
                dots += nearGrey(colour, 12) && qGreen(colour) > qRed(colour) ? 1 : 0;
            }
        }
        QVERIFY2(dots >= 10, qPrintable(QString::number(dots)));
    }

    // A cell's own design-time cross looks like the shared one but is another object,
    // so a test of identity never takes it for the shared picture.
    void eachLoadIsItsOwnObject()
    {
        const Picture shared = LoadPicture(":/pictures/cross.png");
        const Picture cells = LoadPicture(":/pictures/cross.png");
        // Compares the two handles, while the line below compares the pictures they refer to.
        QVERIFY(shared != cells);
        QCOMPARE(*cells, *shared);
    }

    // Scaled for a dense screen, pixel art keeps exactly its own colours: no smoothing.
    void crispAtScaleTwo()
    {
        // Declared before the controls that are given its address, so it is destroyed after them.
        QWidget window;
        PictureBox box(&window, "wall", {0, 0, 4335, 2535}, PictureBox::Border::Sunken3D);
        box.setPicture(LoadPicture(":/pictures/wall.png"));
        // At 15 units to a pixel, 1470 by 1440 is 98 by 96, twice the picture's 49 by 48.
        ImageControl image(&window, "ball", {4500, 0, 1470, 1440}); // twice the ball's size
        image.setPicture(LoadPicture(":/pictures/ball.png"));

        const auto renderedColours = [](QWidget& control, QRect area) {
            // Twice the pixels with a ratio of 2 keeps the control's own coordinates while each of
            // its pixels becomes a 2 by 2 block. Smoothing would show there as mixed colours.
            QPixmap pixmap(control.size() * 2);
            pixmap.setDevicePixelRatio(2);
            // Magenta is none of the wall's colours, so a spot the control leaves unpainted turns
            // up as an extra one.
            pixmap.fill(Qt::magenta);
            control.render(&pixmap);
            const QImage rendered = pixmap.toImage();
            return coloursOf(rendered, QRect(area.topLeft() * 2, area.size() * 2));
        };
        // The contents rectangle leaves out the sunken border, which has shades of its own.
        QCOMPARE(renderedColours(box, box.contentsRect()),
                 coloursOf(QImage(":/pictures/wall.png")));
        QCOMPARE(renderedColours(image, image.rect()), coloursOf(QImage(":/pictures/ball.png")));
    }

    void icon_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d px", size) << size;
    }
    // Every size shows the ball in its ring over the wall, in the pictures' own colours,
    // with hard edges: each pixel fully opaque or fully clear, nothing blended.
    void icon()
    {
        QFETCH(int, size);
        const QImage icon = drawnIcon(size);
        QCOMPARE(icon.size(), QSize(size, size));
        QHash<QRgb, int> counts;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                QVERIFY2(qAlpha(pixel) == 0 || qAlpha(pixel) == 255,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                // Clear pixels are left out, as the colour stored in them is not visible and would
                // distort the counts.
                if (qAlpha(pixel) == 255)
                    ++counts[pixel & 0xffffff];
            }
        }
        const QSet<QRgb> palette{black,   white, orange, yellow,   brown,
                                 darkRed, red,   ring,   ballGreen};
        int shades = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            shades += palette.contains(it.key()) ? 0 : 1;
        QVERIFY2(shades <= 1, qPrintable(QString::number(shades))); // the ball's shaded side
        const int area = size * size;
        // The shares are kept in whole numbers: more than an eighth is ball, more than a twentieth
        // each ring and black. At 16 pixels the area is 256, so at least 33 and 13 pixels.
        QVERIFY(counts.value(ballGreen) * 8 > area);
        QVERIFY(counts.value(ring) * 20 > area);
        QVERIFY(counts.value(black) * 20 > area);
        int bricks = 0;
        for (QRgb brick : {orange, yellow, brown, darkRed, red})
            bricks += counts.value(brick) > 0 ? 1 : 0;
        QCOMPARE(bricks, 5);
        QCOMPARE(rgbAt(icon, size / 2, size / 2), ballGreen);
        // A tile with rounded corners.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        // With the corners clear, an opaque pixel in the middle of the top row shows that the tile
        // still reaches the edge.
        QCOMPARE(qAlpha(icon.pixel(size / 2, 0)), 255);
    }

    void largeIconScaledWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("drawn");
        QTest::newRow("48 from 24") << 48 << 24;
        QTest::newRow("64 from 32") << 64 << 32;
        QTest::newRow("128 from 32") << 128 << 32;
        QTest::newRow("256 from 32") << 256 << 32;
    }
    // The large sizes are a small drawing with every pixel made a square block.
    void largeIconScaledWhole()
    {
        QFETCH(int, size);
        QFETCH(int, drawn);
        // All the factors are whole numbers: 2, 2, 4 and 8. FastTransformation copies the nearest
        // pixel, so each becomes an exact block; a smooth one would blend neighbours.
        QCOMPARE(drawnIcon(size), drawnIcon(drawn).scaled(size, size, Qt::IgnoreAspectRatio,
                                                          Qt::FastTransformation));
    }

    // The scalable icon is the 32-pixel drawing, rectangle by rectangle.
    void scalableIcon()
    {
        QString problem;
        const QImage painted = paintedSvg(QStringLiteral(KLOVO_PICTURE_DIR "/icon.svg"), &problem);
        // Checked before the comparison, so that a file that cannot be parsed reports its reason
        // and not merely a differing image.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(painted, drawnIcon(32));
    }

    // Packages built twice must hold the same bytes.
    void drawingIsReproducible()
    {
        if (const QString refused = childProcessesRefused(); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        QTemporaryDir again;
        QVERIFY(again.isValid());
        QProcess draw;
        draw.start(QStringLiteral(KLOVO_DRAWPICTURES), {again.path()});
        // False also when the program could not be started or ran too long, so the exit code below
        // belongs to a finished run.
        QVERIFY(draw.waitForFinished());
        QCOMPARE(draw.exitCode(), 0);
        const QStringList files = QDir(again.path()).entryList(QDir::Files, QDir::Name);
        // Both lists are sorted by name and compared whole. A file the program no longer writes
        // fails here, and so does one added to the picture directory by hand.
        QCOMPARE(files, QDir(QStringLiteral(KLOVO_PICTURE_DIR)).entryList(QDir::Files, QDir::Name));
        for (const QString& name : files) {
            QFile first(QStringLiteral(KLOVO_PICTURE_DIR "/") + name);
            QFile second(QDir(again.path()).filePath(name));
            QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
            // Read without the Text flag, so line endings count as well.
            QVERIFY2(first.readAll() == second.readAll(), qPrintable(name));
        }
    }

    // Every window carries the program's icon, the same drawing at each size it holds.
    void iconOnEveryWindow()
    {
        Session fixture;
        for (const QString& name : klovoWindowNames()) {
            const QIcon icon = fixture.forms.get(name).windowIcon();
            // Leaves out 128 and 256, which are tested as files in icon().
            for (int size : {16, 22, 24, 32, 48, 64}) {
                // The ratio of 1.0 asks for exactly size by size pixels, whatever the screen. The
                // conversion is needed because a pixmap's image may come back in another format
                // than drawnIcon's.
                const QImage shown = icon.pixmap(QSize(size, size), 1.0)
                                         .toImage()
                                         .convertToFormat(QImage::Format_ARGB32);
                QVERIFY2(shown == drawnIcon(size),
                         qPrintable(QStringLiteral("%1 at %2").arg(name).arg(size)));
            }
        }
    }
};

KLOVO_TEST_MAIN(TestPictures)
#include "test_pictures.moc"
