// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The pictures the games show, checked against what the game's design says of
// them pixel by pixel, and the icon every window carries.
#include "tests/support/klovotest.h"
#include "ui/picture.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <vector>

namespace {

// Reads the picture resources pixel by pixel and compares them with fixed shapes, colours and
// positions, then checks how they are loaded and drawn. The tests rest on a few helpers: rgbAt()
// drops the alpha, coloursOf() gathers the colours of an area into a set, and comparing such sets
// catches a stray colour as well as a lost one. The wall is checked against a table of its
// courses, while the circle, cross and ball are checked by geometry. Colours here are plain
// 0xRRGGBB values with a zero alpha byte, so they compare equal only to pixels read through
// rgbAt().
constexpr QRgb white = 0xffffff;
constexpr QRgb black = 0x000000;
constexpr QRgb orange = 0xff9c29;
constexpr QRgb yellow = 0xfff74a;
constexpr QRgb brown = 0xb57300;
constexpr QRgb darkRed = 0xb52100;
constexpr QRgb red = 0xce2900;

// QImage::pixel() sets the alpha byte to 0xff for an opaque pixel, so without the mask no pixel
// would equal the constants above.
QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

// A null area, the default, stands for the whole image. Any other area must lie inside the image.
// QRect's bottom() and right() are the last row and column themselves, hence the <= in both loops.
QSet<QRgb> coloursOf(const QImage& image, QRect area = {})
{
    if (area.isNull())
        area = image.rect();
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(rgbAt(image, x, y));
    }
    return colours;
}

// The white area around (x, y) that a ring closes in, as a bounding box.
QRect enclosedWhite(const QImage& image, QPoint start)
{
    // A flood fill over the four direct neighbours, so white cannot slip out through a diagonal
    // touch. The start is taken as white without a check. If the ring had a gap, the fill would
    // run outside and the box would grow past the hole.
    QRect bounds(start, start);
    std::vector<QPoint> open{start};
    QSet<QPair<int, int>> seen{{start.x(), start.y()}};
    while (!open.empty()) {
        const QPoint point = open.back();
        open.pop_back();
        bounds = bounds.united(QRect(point, point));
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = point + step;
            if (!image.rect().contains(next) || rgbAt(image, next.x(), next.y()) != white ||
                seen.contains({next.x(), next.y()}))
                continue;
            // Marked when pushed and not when popped, so a pixel with several white neighbours
            // enters the stack only once.
            seen.insert({next.x(), next.y()});
            open.push_back(next);
        }
    }
    return bounds;
}

// Rows count from the top and include lastRow. A joint is the left column of a black strip four
// pixels wide, and there is one joint fewer than bricks: in the first course the second brick runs
// from 28 + 4 = 32 to 88 - 1 = 87.
struct Course
{
    int firstRow;
    int lastRow;
    QList<int> joints;
    QList<QRgb> bricks;
};

// The wall's courses as the design's table gives them.
const QList<Course> courses{
    {2, 27, {28, 88, 148, 208, 258}, {red, orange, darkRed, red, orange, yellow}},
    {33, 57, {58, 119, 179, 238}, {yellow, orange, brown, orange, brown}},
    {63, 87, {28, 88, 147, 209, 258}, {darkRed, brown, orange, red, darkRed, orange}},
    {93, 117, {59, 120, 179, 237}, {orange, yellow, brown, yellow, brown}},
    {123, 147, {28, 88, 148, 209, 260}, {yellow, orange, red, darkRed, orange, darkRed}},
    {153, 177, {57, 118, 179, 238}, {darkRed, brown, orange, brown, red}},
};

// Each channel may differ from 0xc0, which is 192, by the tolerance: with 8 it must lie between
// 184 and 200.
bool nearGrey(QRgb colour, int tolerance)
{
    return std::abs(qRed(colour) - 0xc0) <= tolerance &&
           std::abs(qGreen(colour) - 0xc0) <= tolerance &&
           std::abs(qBlue(colour) - 0xc0) <= tolerance;
}

// Green must lead both other channels by more than 100. The ball's 0x52ff31 leads by 173 and 206;
// a grey leads by 0.
bool mostlyGreen(QRgb colour)
{
    return qGreen(colour) - qRed(colour) > 100 && qGreen(colour) - qBlue(colour) > 100;
}

} // namespace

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
        // An image that failed to load has size 0 by 0, so this also stops a missing resource
        // before the loops below pass on no pixels.
        QCOMPARE(image.size(), size);
        // Converted so that the alpha can be read from each pixel in the same way, however the
        // picture is stored.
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
        constexpr QRgb ring = 0x0008a5;
        QCOMPARE(coloursOf(image), (QSet<QRgb>{white, ring}));
        // A null rectangle united with another gives the other, so the first ring pixel sets the
        // bounds.
        QRect ringBounds;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                if (rgbAt(image, x, y) == ring)
                    ringBounds = ringBounds.united(QRect(x, y, 1, 1));
            }
        }
        // The ring spans 40 by 40 pixels and the hole below 32 by 32, which leaves a ring four
        // pixels thick on each side.
        QCOMPARE(ringBounds, QRect(QPoint(5, 4), QPoint(44, 43)));
        // The hole is closed: the white inside stops at the ring.
        QCOMPARE(enclosedWhite(image, {25, 24}), QRect(QPoint(9, 8), QPoint(40, 39)));
        // Row 23 crosses the ring at columns 5 to 8 and, mirrored by 49 - x, at 44 down to 41, so
        // its sides are solid there.
        for (int x = 5; x <= 8; ++x) {
            QCOMPARE(rgbAt(image, x, 23), ring);
            QCOMPARE(rgbAt(image, 49 - x, 23), ring);
        }
    }

    void cross()
    {
        const QImage image(":/pictures/cross.png");
        QCOMPARE(coloursOf(image), (QSet<QRgb>{white, 0xff0000}));
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                // Two diagonal bars, each ten pixels wide in a row and mirror images under 49 - x.
                // In row 0 they cover columns 0 to 4 and 45 to 49 once cut by the edges; in row 25
                // both cover 20 to 29. Comparing the two truth values also fails on red outside
                // the bars.
                const bool onABar = (x >= y - 5 && x <= y + 4) || (x >= 45 - y && x <= 54 - y);
                QCOMPARE(rgbAt(image, x, y) == 0xff0000, onABar);
            }
        }
    }

    // Mortar rows, joints and the colour of every brick, with the texture's specks.
    void wall()
    {
        const QImage image(":/pictures/wall.png");
        QCOMPARE(coloursOf(image), (QSet<QRgb>{black, white, orange, yellow, brown, darkRed, red}));
        // The first and last rows of each mortar band, such as 28 and 32 between the first two
        // courses.
        for (int y : {0, 1, 28, 32, 58, 62, 88, 92, 118, 122, 148, 152, 178, 182})
            QCOMPARE(coloursOf(image, QRect(0, y, 292, 1)), QSet<QRgb>{black});
        QCOMPARE(coloursOf(image, QRect(0, 183, 292, 2)), QSet<QRgb>{yellow});

        int blackSpecks = 0;
        for (int c = 0; c < courses.size(); ++c) {
            const Course& course = courses[c];
            const QString where = QStringLiteral("course %1").arg(c + 1);
            const int rows = course.lastRow - course.firstRow + 1;
            QVERIFY2(coloursOf(image, QRect(0, course.firstRow - 1, 292, 1)) == QSet<QRgb>{black},
                     qPrintable(where));
            QVERIFY2(coloursOf(image, QRect(0, course.lastRow + 1, 292, 1)) == QSet<QRgb>{black},
                     qPrintable(where));
            for (int joint : course.joints) {
                QVERIFY2(coloursOf(image, QRect(joint, course.firstRow, 4, rows)) ==
                             QSet<QRgb>{black},
                         qPrintable(where + QStringLiteral(" joint %1").arg(joint)));
            }
            // Six bricks: a half brick at the left edge and one cut by the right edge.
            const bool halfBrickFirst = course.bricks.size() == 6;
            // Five-brick courses start and end with a whole brick, set in from the edges by black
            // margins at columns 0 to 2 and 288 to 291.
            if (!halfBrickFirst) {
                QVERIFY(coloursOf(image, QRect(0, course.firstRow, 3, rows)) == QSet<QRgb>{black});
                QVERIFY(coloursOf(image, QRect(288, course.firstRow, 4, rows)) ==
                        QSet<QRgb>{black});
            }
            for (int b = 0; b < course.bricks.size(); ++b) {
                // Bricks fill the space between joints. In the second course the first brick
                // covers 3 to 57, the second 58 + 4 = 62 to 118, and the last 238 + 4 = 242 to
                // 286. Column 287 can be brick or margin, so neither check looks at it.
                int left = b == 0 ? (halfBrickFirst ? 0 : 3) : course.joints[b - 1] + 4;
                int right = b < course.joints.size() ? course.joints[b] - 1 : 291;
                if (!halfBrickFirst && b == course.bricks.size() - 1)
                    right = 286; // the last brick ends at 286 or 287
                const QString brick = where + QStringLiteral(" brick %1").arg(b + 1);
                QHash<QRgb, int> counts;
                for (int y = course.firstRow; y <= course.lastRow; ++y) {
                    for (int x = left; x <= right; ++x)
                        ++counts[rgbAt(image, x, y)];
                }
                QVERIFY2(counts.size() <= 3, qPrintable(brick));
                const int area = (right - left + 1) * rows;
                // Over nine tenths of the brick must have its own colour, compared in whole
                // numbers to avoid rounding. The first brick has 28 * 26 = 728 pixels, so at least
                // 656 are needed.
                QVERIFY2(counts.value(course.bricks[b]) * 10 > area * 9, qPrintable(brick));
                // The brick's colour, white and black must account for every pixel, so a speck in
                // another brick's colour fails.
                QVERIFY2(counts.value(course.bricks[b]) + counts.value(white) +
                                 counts.value(black) ==
                             area,
                         qPrintable(brick));
                // Black is counted only inside the bricks, since the mortar is black too. White
                // appears only as specks, so the loop below can count it over the whole picture.
                blackSpecks += counts.value(black);
            }
        }
        int whiteSpecks = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                whiteSpecks += rgbAt(image, x, y) == white ? 1 : 0;
        }
        QVERIFY2(whiteSpecks >= 120 && whiteSpecks <= 160,
                 qPrintable(QString::number(whiteSpecks)));
        QVERIFY2(blackSpecks >= 130 && blackSpecks <= 170,
                 qPrintable(QString::number(blackSpecks)));
    }

    void ball()
    {
        const QImage image(":/pictures/ball.png");
        for (QPoint corner : {QPoint(0, 0), QPoint(48, 0), QPoint(0, 47), QPoint(48, 47)}) {
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    // dx and dy count inwards from the corner, so the same loop covers a 3 by 3
                    // patch at each one. The far column is 48 and the far row 47.
                    const int x = corner.x() == 0 ? dx : 48 - dx;
                    const int y = corner.y() == 0 ? dy : 47 - dy;
                    QVERIFY2(nearGrey(rgbAt(image, x, y), 8),
                             qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
            }
        }
        // One clearly green pixel is enough. Found on all four edges, it shows that the ball fills
        // the picture's full width and height.
        const auto edgeTouched = [&](QRect edge) {
            for (int y = edge.top(); y <= edge.bottom(); ++y) {
                for (int x = edge.left(); x <= edge.right(); ++x) {
                    if (mostlyGreen(rgbAt(image, x, y)))
                        return true;
                }
            }
            return false;
        };
        QVERIFY(edgeTouched(QRect(0, 0, 49, 1)));
        QVERIFY(edgeTouched(QRect(0, 47, 49, 1)));
        QVERIFY(edgeTouched(QRect(0, 0, 1, 48)));
        QVERIFY(edgeTouched(QRect(48, 0, 1, 48)));
        // The middle 20 by 20 pixels must hold both greens and nothing else.
        QCOMPARE(coloursOf(image, QRect(14, 14, 20, 20)), (QSet<QRgb>{0x52ff31, 0x5aff39}));
    }

    // A cell's own design-time cross looks like the shared one but is another object,
    // so a test of identity never takes it for the shared picture.
    void eachLoadIsItsOwnObject()
    {
        const Picture shared = LoadPicture(":/pictures/cross.png");
        const Picture cells = LoadPicture(":/pictures/cross.png");
        // Comparing two Pictures compares the objects they point to, not the pixels; the next line
        // dereferences them to compare the content.
        QVERIFY(shared != cells);
        QCOMPARE(*cells, *shared);
    }

    // Scaled for a dense screen, pixel art keeps exactly its own colours: no smoothing.
    void crispAtScaleTwo()
    {
        QWidget window;
        PictureBox box(&window, "wall", {0, 0, 4335, 2535}, PictureBox::Border::Sunken3D);
        box.setPicture(LoadPicture(":/pictures/wall.png"));
        // Positions and sizes are in units of 15 to a pixel: 1470 / 15 = 98 and 1440 / 15 = 96,
        // double the ball's 49 by 48.
        ImageControl image(&window, "ball", {4500, 0, 1470, 1440}); // twice the ball's size
        image.setPicture(LoadPicture(":/pictures/ball.png"));

        const auto renderedColours = [](QWidget& control, QRect area) {
            // The pixmap has twice the control's pixels and a ratio of 2, as on a dense screen.
            // Magenta is not among the wall's colours, so a spot left unpainted shows up as an
            // extra one.
            QPixmap pixmap(control.size() * 2);
            pixmap.setDevicePixelRatio(2);
            pixmap.fill(Qt::magenta);
            control.render(&pixmap);
            const QImage rendered = pixmap.toImage();
            // The area is in the control's own coordinates but the image is read in real pixels,
            // so both corner and size are doubled.
            return coloursOf(rendered, QRect(area.topLeft() * 2, area.size() * 2));
        };
        // contentsRect() leaves out the sunken border, whose colours are not the picture's.
        // Smoothing would add blended colours and break the equality.
        QCOMPARE(renderedColours(box, box.contentsRect()),
                 coloursOf(QImage(":/pictures/wall.png")));
        QCOMPARE(renderedColours(image, image.rect()), coloursOf(QImage(":/pictures/ball.png")));
    }

    // Every window carries the program's icon, a white window with a cyan title bar.
    void iconOnEveryWindow()
    {
        KlovoFixture fixture;
        for (const char* name : {"klovo", "game1", "game2", "game3", "HighScoreTable", "About"}) {
            // windowIcon() falls back to the application's icon when a window has none of its own,
            // so either way of setting it passes.
            const QIcon icon = fixture.forms.get(name).windowIcon();
            const QList<QSize> sizes = icon.availableSizes();
            QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
                     qPrintable(name));
        }
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const QImage icon(QStringLiteral(":/pictures/icon%1.png").arg(size));
            QCOMPARE(icon.size(), QSize(size, size));
            // The samples scale with the icon: at 16 pixels they are (8, 4) in the title bar and
            // (8, 10) in the window's body, at 256 they are (128, 64) and (128, 160).
            QCOMPARE(rgbAt(icon, size / 2, size / 4), QRgb(0x00ffff));
            QCOMPARE(rgbAt(icon, size / 2, size * 5 / 8), white);
            // The corner must be fully transparent, unlike the game pictures. The alpha is read
            // directly here because rgbAt() removes it.
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        }
    }
};

KLOVO_TEST_MAIN(TestPictures)
#include "test_pictures.moc"
