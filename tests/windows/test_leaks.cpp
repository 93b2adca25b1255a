// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Two whole matches played through the real windows and then Exit: every window
// object goes, and in the sanitizer build LeakSanitizer finds nothing left over.
#include "hub/klovo.h"
#include "scores/highscoretable.h"
#include "tests/support/gamedriver.h"
#include "tests/support/klovotest.h"
#include "tests/support/maindriver.h"
#include "tests/support/tabledriver.h"
#include "ui/numtext.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

class Player : public Session
{
public:
    Player()
    {
        QObject::connect(&forms, &Forms::loaded, &forms,
                         [this](const QString& name) { windows << &forms.get(name); });
        klovo().Show();
    }

    Klovo& klovo() { return MainDriver(*this).klovo(); }

    // Each game played to its end through its driver, which says what that earns;
    // false when the game is still open after it.
    [[nodiscard]] bool playToItsEnd(int game)
    {
        auto driver = gameDriver(*this, game);
        driver->open(driver->playingStart());
        earned += driver->playToItsEnd();
        return !driver->isOpen();
    }
    long earned = 0;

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
            for (int game = 1; game <= Klovo::gameCount; ++game)
                QVERIFY(player.playToItsEnd(game));
            const long total = player.earned;
            QCOMPARE(player.klovo().TotalScore()->text(), textFromNumber(double(total)));
            QCOMPARE(player.prompt.calls.size(), 1);
            auto& table = player.forms.get<HighScoreTable>();
            QVERIFY(table.isVisible());
            const int place = TableDriver::designPlaceOf(int(total));
            QCOMPARE(table.TopName(place)->text(), QStringLiteral("First"));

            MainDriver::menuItem(player.klovo(), "mnuFileNew")->trigger();
            // The second match in another order: the last game first.
            QVERIFY(player.playToItsEnd(Klovo::gameCount));
            for (int game = 1; game < Klovo::gameCount; ++game)
                QVERIFY(player.playToItsEnd(game));
            QCOMPARE(player.prompt.calls.size(), 2);
            // The same total again, directly below the first.
            QCOMPARE(player.earned, 2 * total);
            QCOMPARE(table.TopName(place + 1)->text(), QStringLiteral("Second"));
            MainDriver::menuItem(player.klovo(), "mnuHelpAbout")->trigger();

            MainDriver::menuItem(player.klovo(), "mnuFileExit")->trigger();
            QVERIFY(player.forms.loadedNames().isEmpty());
            Session::settle();
            // The games twice, klovo, table, About.
            QCOMPARE(player.windows.size(), 2 * Klovo::gameCount + 3);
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
