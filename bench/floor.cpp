// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The toolkit's floor: the smallest Qt Widgets program with the main window's
// size, a menu bar, three buttons, two labels and a wall; a click on the wall
// counts up in the second label, as a click on the game's wall counts down. Built
// a second time with KLOVO_FLOOR_ANIMATED, it also moves a 49 x 48 picture on a
// 16 ms timer, as the ball game does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace {

// A picture that counts the clicks released on it. Like the game's wall it draws
// nothing when pressed: a button drawn at once as pressed starts a compositor
// frame, and the count, drawn on the release, then waits for the next one
// (about 19 ms under mutter), where the game's count shows in the first.
class Wall : public QLabel
{
public:
    Wall(QLabel* count, QWidget* parent) : QLabel(parent), m_count(count) {}

protected:
    void mouseReleaseEvent(QMouseEvent*) override { m_count->setNum(m_count->text().toInt() + 1); }

private:
    QLabel* m_count;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("klovo_floor")); // found by its title, as the game is
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto* area = new QWidget(&window);
    area->setFixedSize(424, 306);
    window.setCentralWidget(area);
    (new QPushButton(QStringLiteral("GAME 1"), area))->setGeometry(24, 120, 120, 133);
    (new QPushButton(QStringLiteral("GAME 2"), area))->setGeometry(152, 120, 120, 133);
    (new QPushButton(QStringLiteral("GAME 3"), area))->setGeometry(280, 120, 120, 133);
    (new QLabel(QStringLiteral("Total Score"), area))->setGeometry(240, 16, 73, 17);
    auto* count = new QLabel(QStringLiteral("0"), area);
    count->setGeometry(320, 16, 73, 17);
    QPixmap bricks(376, 36);
    bricks.fill(QColor(0x80, 0x20, 0x20));
    auto* wall = new Wall(count, area);
    wall->setPixmap(bricks);
    wall->setGeometry(24, 262, 376, 36);

#ifdef KLOVO_FLOOR_ANIMATED
    QPixmap picture(49, 48);
    picture.fill(QColor(0x52, 0xff, 0x31));
    auto* ball = new QLabel(area);
    ball->setPixmap(picture);
    ball->setGeometry(88, 48, 49, 48);
    int dx = 2;
    int dy = 1;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, ball, [ball, &dx, &dy] {
        // Bounces inside the same field as the ball game's.
        if (ball->x() + dx < 88 || ball->x() + dx > 88 + 249 - 49)
            dx = -dx;
        if (ball->y() + dy < 48 || ball->y() + dy > 48 + 140 - 48)
            dy = -dy;
        ball->move(ball->x() + dx, ball->y() + dy);
    });
    timer.start(16);
#endif

    window.show();
    return app.exec();
}
