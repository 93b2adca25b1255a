// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Draws the game's pictures pixel for pixel and writes them as PNG files into the
// directory given on the command line. Run at build time; the same input gives the
// same bytes every time, so the pictures never change between builds.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace {

constexpr QRgb white = 0xffffffu;
constexpr QRgb black = 0x000000u;

// A small generator of our own: std's distributions differ between libraries,
// and the wall's texture must not.
class FixedSequence
{
public:
    explicit FixedSequence(std::uint32_t seed) : m_state(seed) {}
    int below(int n)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return int(m_state % std::uint32_t(n));
    }

private:
    std::uint32_t m_state;
};

QImage opaque(int width, int height, QRgb fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(fill));
    return image;
}

// Pixel (x, y) covers the square from x to x + 1; a pixel belongs to a circle when
// its centre does, which gives plain stair-stepped edges.
bool centreInCircle(int x, int y, double cx, double cy, double radius)
{
    const double dx = x + 0.5 - cx;
    const double dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// A dark-blue ring: outer edge columns 5..44 and rows 4..43, hole 9..40 and 8..39.
QImage circlePicture()
{
    constexpr QRgb ring = 0x0008a5u;
    constexpr double cx = 25, cy = 24, outer = 20, hole = 16;
    QImage image = opaque(50, 50, white);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            if (centreInCircle(x, y, cx, cy, outer) && !centreInCircle(x, y, cx, cy, hole))
                image.setPixel(x, y, ring);
        }
    }
    return image;
}

// A red X from corner to corner, each bar 10 pixels wide along a row.
QImage crossPicture()
{
    constexpr QRgb red = 0xff0000u;
    QImage image = opaque(50, 50, white);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const bool falling = x >= y - 5 && x <= y + 4;
            const bool rising = x >= 45 - y && x <= 54 - y;
            if (falling || rising)
                image.setPixel(x, y, red);
        }
    }
    return image;
}

namespace brick {
constexpr QRgb orange = 0xff9c29u;
constexpr QRgb yellow = 0xfff74au;
constexpr QRgb brown = 0xb57300u;
constexpr QRgb darkRed = 0xb52100u;
constexpr QRgb red = 0xce2900u;
} // namespace brick

// One course of the running bond: black up to firstBrick and from endBlack on,
// 4-pixel joints starting at the listed columns, bricks between them.
struct Course
{
    int firstRow;
    int lastRow;
    int firstBrick;
    std::vector<int> joints;
    std::vector<QRgb> bricks;
    int endBlack;
};

constexpr int jointWidth = 4;
constexpr int wallWidth = 292;
constexpr int wallHeight = 185;

QImage wallPicture()
{
    using namespace brick;
    // clang-format off
    const std::array<Course, 6> courses{{
        {  2,  27, 0, {28, 88, 148, 208, 258}, {red, orange, darkRed, red, orange, yellow},     wallWidth},
        { 33,  57, 3, {58, 119, 179, 238},     {yellow, orange, brown, orange, brown},          288},
        { 63,  87, 0, {28, 88, 147, 209, 258}, {darkRed, brown, orange, red, darkRed, orange},  wallWidth},
        { 93, 117, 3, {59, 120, 179, 237},     {orange, yellow, brown, yellow, brown},          287},
        {123, 147, 0, {28, 88, 148, 209, 260}, {yellow, orange, red, darkRed, orange, darkRed}, wallWidth},
        {153, 177, 3, {57, 118, 179, 238},     {darkRed, brown, orange, brown, red},            288},
    }};
    // clang-format on

    // Black mortar everywhere first; the bricks are laid on it.
    QImage image = opaque(wallWidth, wallHeight, black);
    for (const Course& course : courses) {
        for (std::size_t b = 0; b < course.bricks.size(); ++b) {
            const int left = b == 0 ? course.firstBrick : course.joints[b - 1] + jointWidth;
            const int right = b < course.joints.size() ? course.joints[b] : course.endBlack;
            for (int y = course.firstRow; y <= course.lastRow; ++y) {
                for (int x = left; x < right; ++x)
                    image.setPixel(x, y, course.bricks[b]);
            }
        }
    }
    for (int y = 183; y < wallHeight; ++y) {
        for (int x = 0; x < wallWidth; ++x)
            image.setPixel(x, y, yellow);
    }

    // Texture: single white and black pixels inside the bricks, never touching a
    // joint, the mortar or one another, so each stays a single speck.
    const auto isBrick = [&](int x, int y) {
        const QRgb colour = image.pixel(x, y) & 0xffffffu;
        return colour != black && colour != white;
    };
    const auto freeSpot = [&](int x, int y) {
        if (y < 1 || y >= 183 || x < 1 || x >= wallWidth - 1)
            return false;
        for (int ny = y - 1; ny <= y + 1; ++ny) {
            for (int nx = x - 1; nx <= x + 1; ++nx) {
                if (!isBrick(nx, ny))
                    return false;
            }
        }
        return true;
    };
    FixedSequence sequence(20240607u);
    const auto strew = [&](QRgb speck, int count) {
        while (count > 0) {
            const int x = sequence.below(wallWidth);
            const int y = sequence.below(wallHeight);
            if (freeSpot(x, y)) {
                image.setPixel(x, y, speck);
                --count;
            }
        }
    };
    strew(white, 140);
    strew(black, 150);
    return image;
}

QRgb mix(QRgb a, QRgb b, double weightOfA)
{
    const auto channel = [&](int ca, int cb) {
        return int(std::lround(ca * weightOfA + cb * (1 - weightOfA)));
    };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

// A green disc filling 49 x 48 pixels, its rim blended into light-grey corners
// that match the grey field the ball moves over.
QImage ballPicture()
{
    constexpr int width = 49, height = 48;
    constexpr QRgb bodyA = 0x52ff31u, bodyB = 0x5aff39u;
    constexpr QRgb corner = 0xbdbdbdu;
    constexpr std::array<QRgb, 3> cornerDots{0xbdc6bdu, 0xbdc2bdu, 0xbac4bau};
    constexpr int samples = 4; // per axis: 16 samples give the rim's coverage
    constexpr double cx = width / 2.0, cy = height / 2.0;

    QImage image = opaque(width, height, corner);
    FixedSequence sequence(4948u);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const double dx = (x + (sx + 0.5) / samples - cx) / cx;
                    const double dy = (y + (sy + 0.5) / samples - cy) / cy;
                    inside += dx * dx + dy * dy <= 1.0 ? 1 : 0;
                }
            }
            const double coverage = double(inside) / (samples * samples);
            const QRgb body = (x + y) % 2 == 0 ? bodyA : bodyB;
            QRgb background = corner;
            if (sequence.below(7) == 0)
                background = cornerDots[std::size_t(sequence.below(int(cornerDots.size())))];
            image.setPixel(x, y, coverage == 0 ? background : mix(body, corner, coverage));
        }
    }
    return image;
}

// A plain window symbol: white window, cyan title bar, dark outline, on a
// transparent ground. The same proportions at every size.
QImage iconPicture(int size)
{
    constexpr QRgb outline = 0xff000000u;
    constexpr QRgb titleBar = 0xff00ffffu;
    constexpr QRgb inside = 0xffffffffu;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const int unit = size / 16;
    const int line = std::max(1, size / 32);
    const QRect window(unit, 2 * unit, size - 2 * unit, size - 4 * unit);
    const int titleBottom = window.top() + line + 3 * unit; // first row below the bar
    for (int y = window.top(); y <= window.bottom(); ++y) {
        for (int x = window.left(); x <= window.right(); ++x) {
            const bool edge = x < window.left() + line || x > window.right() - line ||
                              y < window.top() + line || y > window.bottom() - line;
            QRgb colour = inside;
            if (edge || (y >= titleBottom && y < titleBottom + line))
                colour = outline;
            else if (y < titleBottom)
                colour = titleBar;
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

bool write(const QImage& image, const QDir& directory, const QString& name)
{
    const QString path = directory.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "drawpictures: cannot create %s\n", argv[1]);
        return 1;
    }
    bool written = write(wallPicture(), directory, QStringLiteral("wall.png")) &&
                   write(circlePicture(), directory, QStringLiteral("circle.png")) &&
                   write(crossPicture(), directory, QStringLiteral("cross.png")) &&
                   write(ballPicture(), directory, QStringLiteral("ball.png"));
    for (int size : {16, 32, 48, 64, 128, 256})
        written =
            written && write(iconPicture(size), directory, QStringLiteral("icon%1.png").arg(size));
    return written ? 0 : 1;
}
