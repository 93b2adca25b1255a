// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Renders the README's screenshots: a whole match played from fixed draws, each
// window grabbed with its menu bar, offscreen at scale 1. The same commit gives
// the same bytes, so the committed pictures only change when the look does.
#include "app/application.h"
#include "games/catalogue.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "shell/about.h"
#include "tests/outside/kit/dialoganswer.h"
#include "tests/support/gamedriver.h"
#include "tests/support/maindriver.h"
#include "tests/support/session.h"
#include "tests/support/tabledriver.h"
#include "ui/forms.h"
#include "ui/inputprompt.h"
#include "ui/random.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QImageWriter>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleFactory>
#include <random>

namespace {

// The same draws on every run; re-seeding keeps the sequence going.
class FixedRandom final : public RandomSource
{
public:
    float Rnd() override { return drawFrom24Bits(m_engine() >> 8); }
    void Randomize() override {}

private:
    std::mt19937 m_engine{1991};
};

class Shots
{
public:
    explicit Shots(QString directory) : m_directory(std::move(directory)) {}

    void save(QWidget* window, const QString& name)
    {
        QCoreApplication::sendPostedEvents();
        // Without alpha and without text chunks: nothing in the file but the pixels.
        write(window->grab().toImage().convertToFormat(QImage::Format_RGB888), name);
    }

    // The icon as the windows carry it, its clear corners kept.
    void save(const QIcon& icon, int size, const QString& name)
    {
        write(icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
              name);
    }

    bool failed() const { return m_failed; }

private:
    void write(const QImage& image, const QString& name)
    {
        const QString path = QDir(m_directory).filePath(name + QStringLiteral(".png"));
        QImageWriter writer(path, "png");
        if (!writer.write(image)) {
            std::fprintf(stderr, "klovo_screenshots: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            m_failed = true;
        }
    }

    QString m_directory;
    bool m_failed = false;
};

// The real name dialog, grabbed once it is up, then answered with a fixed name.
class GrabbingPrompt final : public InputPrompt
{
public:
    GrabbingPrompt(Shots& shots, QString name) : m_shots(shots), m_name(std::move(name)) {}

    QString InputBox(QWidget* parent, const QString& message, const QString& title) override
    {
        DialogAnswer answer([this](QInputDialog& dialog) {
            dialog.setTextValue(m_name);
            m_shots.save(&dialog, QStringLiteral("name-prompt"));
            dialog.accept();
        });
        return m_dialog.InputBox(parent, message, title);
    }

private:
    DialogPrompt m_dialog;
    Shots& m_shots;
    QString m_name;
};

// Runs a game's steps until its window has gone (a bounded number of them).
void playOut(GameDriver& game, const std::function<void()>& step)
{
    for (int guard = 0; game.isOpen() && guard < 1000; ++guard)
        step();
}

void hoverOver(QWidget* control)
{
    const QPointF centre = QRectF(control->rect()).center();
    QMouseEvent move(QEvent::MouseMove, centre, control->mapToGlobal(centre), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
}

// Each game's picture on the way through it, then the game played to its end.
void playWall(GameDriver& game1, Shots& shots)
{
    game1.seconds(3);
    for (int hit = 0; hit < 7; ++hit)
        game1.hit();
    shots.save(&game1.window(), QStringLiteral("game1-wall"));
    game1.playToItsEnd();
}

void playCircles(GameDriver& game2, Shots& shots)
{
    int quarter = 0;
    // Each quarter second a cell changes; the player catches every other circle.
    auto quarterSecond = [&] {
        game2.tick();
        if (++quarter % 4 == 0)
            game2.seconds(1);
        if (quarter % 2 == 0 && game2.isOpen())
            game2.hit();
    };
    for (int step = 0; step < 21; ++step)
        quarterSecond();
    shots.save(&game2.window(), QStringLiteral("game2-circles"));
    playOut(game2, quarterSecond);
}

void playBall(GameDriver& game3, Shots& shots)
{
    game3.tick(90);
    game3.seconds(2);
    for (int hit = 0; hit < 6; ++hit)
        game3.hit();
    shots.save(&game3.window(), QStringLiteral("game3-ball"));
    // The twentieth hit of the last game brings the main window back, which asks
    // for the name.
    playOut(game3, [&game3] { game3.hit(); });
}

void playMatch(Session& session, Shots& shots)
{
    Forms& forms = session.forms;
    auto& klovo = MainDriver(session).klovo();
    klovo.Show();
    shots.save(&klovo, QStringLiteral("main-window"));
    hoverOver(klovo.Selgame(2));
    shots.save(&klovo, QStringLiteral("main-window-help"));

    // Only the ticks fired here move a game on: no event loop runs until the prompt.
    const QHash<QString, void (*)(GameDriver&, Shots&)> plays = {
        {QStringLiteral("game1"), playWall},
        {QStringLiteral("game2"), playCircles},
        {QStringLiteral("game3"), playBall},
    };
    for (int k = 1; k <= Klovo::gameCount; ++k) {
        const QString window =
            QString::fromLatin1(matchGames[static_cast<std::size_t>(k - 1)].window);
        const auto play = plays.constFind(window);
        if (play == plays.constEnd()) {
            std::fprintf(stderr, "klovo_screenshots: no way to play %s\n", qPrintable(window));
            std::exit(1);
        }
        const std::unique_ptr<GameDriver> driver = gameDriver(session, k);
        driver->open();
        (*play)(*driver, shots);
    }

    auto& table = TableDriver(session).table();
    shots.save(&table, QStringLiteral("high-scores"));

    Form& about = forms.get<About>();
    about.Show();
    shots.save(&about, QStringLiteral("about"));
    klovo.ExitKlovo();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: klovo_screenshots DIRECTORY\n");
        return 2;
    }
    // Nothing of the desktop the tool happens to run on may reach the pictures.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("QT_QPA_PLATFORMTHEME", "");
    for (const char* variable : {"QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_STYLE_OVERRIDE",
                                 "QT_ENABLE_HIGHDPI_SCALING"})
        qunsetenv(variable);

    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setUpApplication(app);
    const QString directory = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "klovo_screenshots: cannot create %s\n", qPrintable(directory));
        return 1;
    }

    Shots shots(directory);
    Session session;
    session.random.source = std::make_unique<FixedRandom>();
    session.prompt.answerer = std::make_unique<GrabbingPrompt>(shots, QStringLiteral("Ada"));
    shots.save(QApplication::windowIcon(), 64, QStringLiteral("icon"));
    playMatch(session, shots);
    return shots.failed() ? 1 : 0;
}
