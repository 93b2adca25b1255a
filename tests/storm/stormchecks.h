// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include "hub/klovo.h"
#include "tests/storm/storm.h"
#include "tests/support/klovotest.h"

#include <array>
#include <memory>
#include <optional>
#include <QPointer>
#include <QStringList>
#include <vector>

class HighScoreTable;

namespace storm {

struct Entry
{
    QString name;
    QString score;
};

// The storm's bookkeeping and its invariants: what the running program must show
// after every action, checked against what the storm has seen it do. The storm's
// player (storm.cpp) derives from it and does the actions through the drivers.
class StormChecks
{
public:
    explicit StormChecks(StormReport& report) : m_report(report) {}
    virtual ~StormChecks() = default;

    bool failed() const { return !m_report.failure.isEmpty(); }

protected:
    // A fresh program: the player starts it, at the start and after each end.
    virtual void startProgram() = 0;

    bool check(bool holds, const char* what, const QString& details = QString())
    {
        ++m_report.checks;
        if (!holds && !failed())
            m_report.failure = QString::fromLatin1(what) + QStringLiteral(": ") + details;
        return holds;
    }
    Forms& forms() { return m_app->forms; }
    Klovo& klovo() { return forms().get<Klovo>(); }
    bool klovoLoaded() { return forms().isLoaded(QStringLiteral("klovo")); }
    HighScoreTable& table() { return forms().get<HighScoreTable>(); }
    QList<Form*> loadedForms()
    {
        QStringList names = forms().loadedNames();
        names.sort();
        QList<Form*> windows;
        for (const QString& name : names)
            windows << &forms().get(name);
        return windows;
    }
    QList<Form*> visibleForms()
    {
        QList<Form*> windows = loadedForms();
        windows.removeIf([](Form* window) { return !window->isVisible(); });
        return windows;
    }
    // The loaded game window, if any.
    Form* game()
    {
        for (const QString& name : m_gameNames) {
            if (forms().isLoaded(name))
                return &forms().get(name);
        }
        return nullptr;
    }
    static int gameNumber(const QObject* window)
    {
        return window->objectName().back().digitValue();
    }
    // Control back in the event loop for a moment: every posted event is delivered
    // (repaints, layouts, deferred deletes), but no timer runs, as the storm's own
    // clock drives them.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        Session::settle(); // also the deletes asked for outside any event handler
    }

    struct Before
    {
        std::array<bool, Klovo::gameCount> enabled{};
        std::array<QString, Klovo::gameCount> scores;
        bool gameover = false;
        int prompts = 0;
        std::optional<std::vector<Entry>> table;
        QString game;
        bool gameRacesTheClock = false; // finished by its last hit, not by the clock
    };

    void beforeAction();
    void afterAction(bool closeBoxAction);
    void countEndings(bool closeBoxAction);
    // Exit, or the main window's close box: no window stays loaded, and every
    // window object goes once control is back in the event loop.
    void programEnded();
    void checkWindows();
    void checkMatch();
    void checkTable();
    void checkGame();

    StormReport& m_report;
    std::unique_ptr<Session> m_app;
    QList<QPointer<Form>> m_windows; // every window object of this run
    // What the game must show, kept by the storm.
    std::optional<std::vector<Entry>> m_table;
    // Timer2's ticks in the game that counts its own points: it earns at most a
    // circle's points a tick.
    int m_ownPointsTicks = 0;
    // The games' window names, from the main window's own list.
    std::array<QString, Klovo::gameCount> m_gameNames;
    // This action.
    Before m_before;
    QStringList m_loadedNow;
    QStringList m_unloadedNow;
    bool m_newGame = false;
    bool m_closedGame = false;
    int m_ended = 0;
    QString m_promptAnswer;
    QString m_promptTotal;
};

} // namespace storm
