// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Two whole matches played through the real windows and then Exit: every window
// object goes, and in the sanitizer build LeakSanitizer finds nothing left over.
#include "games/game2.h"
#include "games/game3.h"
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "tests/support/klovotest.h"
#include "ui/formtimer.h"
#include "ui/picture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class Player : public KlovoFixture
{
public:
    Player()
    {
        QObject::connect(&forms, &Forms::loaded, &forms,
                         [this](const QString& name) { windows << &forms.get(name); });
        klovo().Show();
    }

    Klovo& klovo() { return forms.get<Klovo>(); }

    // Twenty clicks on the wall before the first tick: 2000.
    void playTheWall()
    {
        QTest::mouseClick(klovo().Selgame(1), Qt::LeftButton);
        QWidget* wall = forms.get("game1").findChild<QWidget*>(QStringLiteral("wall"));
        for (int click = 0; click < 20; ++click)
            QTest::mouseClick(wall, Qt::LeftButton);
        settle();
    }

    // A circle every second and each one hit: 20 hits, 2000 at the time-out.
    void playTheCircles()
    {
        QTest::mouseClick(klovo().Selgame(2), Qt::LeftButton);
        auto& game = forms.get<Game2>();
        for (int second = 0; second < 20; ++second) {
            // Cell n gets the circle, is hit, and then gets the cross.
            const float cell = (float(second % 18) + 0.5f) / 18.0f;
            random.draws = {cell, 0.0f, cell, 0.9f};
            game.Timer2()->fire();
            QTest::mouseClick(game.cell(second % 18 + 1), Qt::LeftButton);
            game.Timer2()->fire();
            game.Timer1()->fire();
        }
        settle();
    }

    // The ball hit twenty times while it moves: 1900 after one tick.
    void playTheBall()
    {
        random.draws = {0.9f, 0.9f, 0.5f, 0.5f};
        QTest::mouseClick(klovo().Selgame(3), Qt::LeftButton);
        auto& game = forms.get<Game3>();
        game.Timer1()->fire();
        for (int click = 0; click < 20; ++click) {
            game.Timer2()->fire();
            QTest::mouseClick(game.ball(), Qt::LeftButton);
        }
        settle();
    }

    QList<QPointer<Form>> windows;
};

} // namespace

class TestLeaks : public QObject
{
    Q_OBJECT

private slots:
    void twoMatchesAndExit()
    {
        {
            Player player;
            player.prompt.answers << "First"
                                  << "Second";
            player.playTheWall();
            player.playTheCircles();
            player.playTheBall();
            QCOMPARE(player.klovo().TotalScore()->text(), QStringLiteral("5900"));
            QCOMPARE(player.prompt.calls.size(), 1);
            auto& table = player.forms.get<HighScoreTable>();
            QVERIFY(table.isVisible());
            QCOMPARE(table.TopName(0)->text(), QStringLiteral("First"));

            player.klovo().findChild<QAction*>(QStringLiteral("mnuFileNew"))->trigger();
            player.playTheBall();
            player.playTheWall();
            player.playTheCircles();
            QCOMPARE(player.prompt.calls.size(), 2);
            QCOMPARE(table.TopName(1)->text(), QStringLiteral("Second"));
            player.klovo().findChild<QAction*>(QStringLiteral("mnuHelpAbout"))->trigger();

            player.klovo().findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
            QVERIFY(player.forms.loadedNames().isEmpty());
            KlovoFixture::settle();
            QCOMPARE(player.windows.size(), 9); // the games twice, klovo, table, About
            for (const QPointer<Form>& window : player.windows)
                QVERIFY(window.isNull());
        }
#if defined(__SANITIZE_ADDRESS__)
        QCOMPARE(__lsan_do_recoverable_leak_check(), 0);
#endif
    }
};

KLOVO_TEST_MAIN(TestLeaks)
#include "test_leaks.moc"
