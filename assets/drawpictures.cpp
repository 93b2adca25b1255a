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
#include <cstring>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <vector>

namespace {

constexpr QRgb white = 0xffffffu;
constexpr QRgb black = 0x000000u;
constexpr QRgb circleRing = 0x0008a5u;
constexpr QRgb ballBody = 0x52ff31u;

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
    constexpr double cx = 25, cy = 24, outer = 20, hole = 16;
    QImage image = opaque(50, 50, white);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            if (centreInCircle(x, y, cx, cy, outer) && !centreInCircle(x, y, cx, cy, hole))
                image.setPixel(x, y, circleRing);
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
    constexpr QRgb bodyA = ballBody, bodyB = 0x5aff39u;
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

// The program's icon: the ball of the bouncing-ball game, held in the blue ring of
// the circles game, in front of the wall of the wall game. Each small size is drawn
// pixel by pixel, since a scaled-down picture turns to mush at 16 pixels; the large
// sizes are the 24 and 32 pixel drawings scaled up by whole numbers.
//   .  transparent   k  mortar and outline   w  speck and highlight
//   r o d b y  the wall's red, orange, dark red, brown and yellow bricks
//   B  the circle's ring   g  the ball's green   s  the ball's shaded side
// clang-format off
const std::array<const char*, 16> icon16{
    ".kkkkkkkkkkkkkk.",
    "krrkoowookdddddk",
    "krrkoooookdddddk",
    "kkkkkkkkkkkkkkkk",
    "kyyyyykBBBBokbbk",
    "kyyyyBBggggBBbbk",
    "kkkkkBgwwgggBkkk",
    "kddkBgwgggggsBok",
    "kddkBgggggggsBok",
    "kkkkBgggggggsBkk",
    "koooBggggggssBbk",
    "kooooBggggssBbbk",
    "kkkkkBBssssBBkkk",
    "kyykoooBBBBrrrrk",
    "kyykoooookrrrrrk",
    ".kkkkkkkkkkkkkk.",
};
const std::array<const char*, 22> icon22{
    ".kkkkkkkkkkkkkkkkkkkk.",
    "krrkoooooookdddddddkrk",
    "krrkooowoookdddddddkrk",
    "krrkoooooookdddddddkrk",
    "kkkkkkkkkkkkkkkkkkkkkk",
    "kyyyyyykooBBBBBkbbbbbk",
    "kyyyyyykBBBgggBBBbbbbk",
    "kyyyyyyBBgggggggBBbbbk",
    "kkkkkkBBgwwgggggsBBkkk",
    "kddkbbBgwwgggggggsBkrk",
    "kdwkbBBggggggggggsBBrk",
    "kddkbBggggggggggggsBrk",
    "kkkkkBgggggggggggssBkk",
    "kooooBgggggggggggssBbk",
    "kooooBBggggggggggsBBbk",
    "koooooBgggggggggssBbbk",
    "kkkkkkBBgggggggssBBkkk",
    "kyykoooBBsggssssBBrkdk",
    "kyykooooBBBsssBBBrrkdk",
    "kyykooooooBBBBBrrrrkdk",
    "kyykoooooookrrrrrrrkdk",
    ".kkkkkkkkkkkkkkkkkkkk.",
};
const std::array<const char*, 24> icon24{
    "..kkkkkkkkkkkkkkkkkkkk..",
    ".krkoooooookdddddddkrrk.",
    "krrkooowoookdddddddkrrrk",
    "krrkoooooookdddddddkrrrk",
    "kkkkkkkkkkkkkkkkkkkkkkkk",
    "kyyyyyykooBBBBBBBbbbbbbk",
    "kyyyyyykBBBBBBBBBBBbwbbk",
    "kyyyyyyBBBgggggggBBBbbbk",
    "kkkkkkBBBggwwggggsBBBkkk",
    "kddkbbBBggwwwgggggsBBrrk",
    "kdwkbBBgggwwggggggsBBrrk",
    "kddkbBBgggggggggggsBBBrk",
    "kkkkkBBgggggggggggssBBkk",
    "kooooBBgggggggggggssBBbk",
    "kooooBBgggggggggggssBBbk",
    "kooooBBggggggggggsssBBbk",
    "kkkkkBBBgggggggggssBBBkk",
    "kyykooBBgggggggsssBBdddk",
    "kyykooBBBssgggssssBBBddk",
    "kyykoooBBBssssssBBBkdddk",
    "kkkkkkkkBBBBBBBBBBBkkkkk",
    "kddddddkbbBBBBBBBooooook",
    ".kdddddkbbbbbbbkooooook.",
    "..kkkkkkkkkkkkkkkkkkkk..",
};
const std::array<const char*, 32> icon32{
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    ".krrkoooooooookdddddddddkrrrrrk.",
    "krrrkooowoooookddkddddddkrrrrrrk",
    "krrrkooooookookdddddddddkrrrrrrk",
    "krrrkoooooooookdddddddddkrrrrrrk",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kyyyyyyyykoooooooookbbbbbbbbbbbk",
    "kyyyyyyyykoooooooookbwbbbbbbbbbk",
    "kyyyyyyyykoooooBBBBBBBbbbbbbbbbk",
    "kyyyyyyyykoooBBBBBBBBBBBbbbbbbbk",
    "kkkkkkkkkkkBBBBgggggggBBBBkkkkkk",
    "kdddkbbbbbBBBgggggggggggBBBrrrrk",
    "kdwdkbbbbbBBgggwwggggggggBBrrrrk",
    "kdddkbbbbBBgggwwwgggggggggBBrrrk",
    "kdddkbbbbBBgggwwggggggggggBBrrrk",
    "kkkkkkkkBBgggggggggggggggggBBkkk",
    "koooooooBBgggggggggggggggggBBbbk",
    "koooooooBBggggggggggggggggsBBbbk",
    "koooooooBBggggggggggggggggsBBbbk",
    "koooooooBBggggggggggggggggsBBbbk",
    "kkkkkkkkBBgggggggggggggggssBBkkk",
    "kyyykoooBBgggggggggggggggssBBddk",
    "kyyykooooBBgggggggggggggssBBdddk",
    "kyywkooooBBggggggggggggsssBBdddk",
    "kyyykoooooBBgggggggggssssBBddddk",
    "kkkkkkkkkkBBBgggggsssssBBBkkkkkk",
    "kddddddddkbBBBBsssssssBBBBoooook",
    "kddddddddkbbbBBBBBBBBBBBoooooook",
    "kddddddddkbbbbbBBBBBBBoooooooook",
    "kddddddddkbbbbbbbbbkoooooooooook",
    ".kdddddddkbbbbbbbbbkooooooooook.",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
};
// clang-format on

// The one colour that no picture has: the ball there is flat, but an icon's ball
// needs a shaded side to look round at 16 pixels.
constexpr QRgb ballShade = 0x2fb81au;

QRgb iconColour(char symbol, bool* known)
{
    *known = true;
    switch (symbol) {
    case '.':
        return 0x00000000u;
    case 'k':
        return 0xff000000u | black;
    case 'w':
        return 0xff000000u | white;
    case 'r':
        return 0xff000000u | brick::red;
    case 'o':
        return 0xff000000u | brick::orange;
    case 'd':
        return 0xff000000u | brick::darkRed;
    case 'b':
        return 0xff000000u | brick::brown;
    case 'y':
        return 0xff000000u | brick::yellow;
    case 'B':
        return 0xff000000u | circleRing;
    case 'g':
        return 0xff000000u | ballBody;
    case 's':
        return 0xff000000u | ballShade;
    default:
        *known = false;
        return 0;
    }
}

// An empty image when the drawing is not square or holds a symbol of no colour.
template <std::size_t side> QImage iconFromArt(const std::array<const char*, side>& rows)
{
    QImage image(static_cast<int>(side), static_cast<int>(side), QImage::Format_ARGB32);
    for (std::size_t y = 0; y < side; ++y) {
        if (std::strlen(rows[y]) != side)
            return {};
        for (std::size_t x = 0; x < side; ++x) {
            bool known = false;
            image.setPixel(int(x), int(y), iconColour(rows[y][x], &known));
            if (!known)
                return {};
        }
    }
    return image;
}

// Whole-number scaling keeps every pixel a sharp square.
QImage scaledUp(const QImage& art, int factor)
{
    QImage image(art.width() * factor, art.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, art.pixel(x / factor, y / factor));
    }
    return image;
}

// The scalable icon: the 32-pixel drawing as one rectangle per run of a colour,
// runs of the same width stacked into one, with crisp edges at any size.
QByteArray iconSvg(const QImage& art)
{
    struct Run
    {
        int x, y, width, height;
        QRgb colour;
    };
    std::vector<Run> runs;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width();) {
            const QRgb colour = art.pixel(x, y);
            int end = x + 1;
            while (end < art.width() && art.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0) {
                const auto above = std::find_if(runs.begin(), runs.end(), [&](const Run& run) {
                    return run.x == x && run.width == end - x && run.colour == colour &&
                           run.y + run.height == y;
                });
                if (above != runs.end())
                    ++above->height;
                else
                    runs.push_back({x, y, end - x, 1, colour});
            }
            x = end;
        }
    }
    QByteArray svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                                    "height=\"256\" viewBox=\"0 0 %1 %2\" "
                                    "shape-rendering=\"crispEdges\">\n")
                         .arg(art.width())
                         .arg(art.height())
                         .toLatin1();
    for (const Run& run : runs) {
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#%5\"/>\n")
                   .arg(run.x)
                   .arg(run.y)
                   .arg(run.width)
                   .arg(run.height)
                   .arg(run.colour & 0xffffffu, 6, 16, QLatin1Char('0'))
                   .toLatin1();
    }
    svg += "</svg>\n";
    return svg;
}

bool write(const QImage& image, const QDir& directory, const QString& name)
{
    const QString path = directory.filePath(name);
    if (!image.isNull() && image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "drawpictures: cannot write %s\n", qPrintable(path));
    return false;
}

bool write(const QByteArray& text, const QDir& directory, const QString& name)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush())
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
    const QImage small = iconFromArt(icon24);
    const QImage large = iconFromArt(icon32);
    const auto icon = [&](const QImage& image, int size) {
        return write(image, directory, QStringLiteral("icon%1.png").arg(size));
    };
    const bool written = write(wallPicture(), directory, QStringLiteral("wall.png")) &&
                         write(circlePicture(), directory, QStringLiteral("circle.png")) &&
                         write(crossPicture(), directory, QStringLiteral("cross.png")) &&
                         write(ballPicture(), directory, QStringLiteral("ball.png")) &&
                         icon(iconFromArt(icon16), 16) && icon(iconFromArt(icon22), 22) &&
                         icon(small, 24) && icon(large, 32) && icon(scaledUp(small, 2), 48) &&
                         icon(scaledUp(large, 2), 64) && icon(scaledUp(large, 4), 128) &&
                         icon(scaledUp(large, 8), 256) &&
                         write(iconSvg(large), directory, QStringLiteral("icon.svg"));
    return written ? 0 : 1;
}
