// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#pragma once

#include <optional>
#include <QMainWindow>
#include <QRect>

class FormTimer;
class Forms;

// One of the game's windows: a fixed-size client area given in twips, below an
// optional menu bar; fixed border, no minimise or maximise button; centred on the
// screen when it is first shown after loading. The forms layer (Forms) creates it
// on first touch and unloads it.
class Form : public QMainWindow
{
    Q_OBJECT

public:
    // The window's name (its objectName) is the one the registry defines it under.
    Form(Forms& forms, const QString& caption, int clientWidthTwips, int clientHeightTwips);

    Forms& forms() const { return m_forms; }
    // The area that the controls are drawn on; its coordinates are the design's.
    QWidget* client() const { return m_client; }

    // Show without waiting, bringing the window to the front.
    void Show();
    // Hide and keep every value and the place.
    void Hide();
    // Unload at once, also from inside one of this window's own handlers.
    void Unload();
    // False from the moment of the unload, though the object lives a little longer.
    bool isLoaded() const;

protected:
    friend class Forms;

    // Runs once, right after the controls got their design-time values.
    virtual void Load() {}
    // What the title-bar close box does. By default it unloads the window.
    virtual void closeBox();

    FormTimer* addTimer(const char* name, int intervalMs);

    void closeEvent(QCloseEvent* event) override;

private:
    Forms& m_forms;
    QWidget* m_client;
    // The client area's place: where the first show put it, then where it was
    // when last hidden drawn. Shown again, the window goes back there.
    std::optional<QRect> m_place;
};
