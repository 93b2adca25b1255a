// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/form.h"

#include "ui/forms.h"
#include "ui/formtimer.h"
#include "ui/twips.h"
#include "ui/xplace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QScreen>
#include <QWindow>

Form::Form(Forms& forms, const QString& caption, int clientWidthTwips, int clientHeightTwips)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      m_forms(forms), m_client(new QWidget(this))
{
    setWindowTitle(caption);
    m_client->setFixedSize(pixelsFromTwips(clientWidthTwips), pixelsFromTwips(clientHeightTwips));
    setCentralWidget(m_client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Form::Show()
{
    // A native window made now goes on top of the others. One that exists already,
    // hidden or not, keeps its place in the stacking order when it is mapped again,
    // which can be under the window that asked for it: it is raised.
    bool madeNow = !testAttribute(Qt::WA_WState_Created);
    if (!m_place) {
        ensurePolished();
        adjustSize();
        create(); // the native window, so that its frame is known where the platform knows it
        if (QScreen* screen = QApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        m_place = geometry();
    } else if (!isVisible()) {
        // Some X window managers (mutter) leave a withdrawn window on the root at its
        // frame's place, and the platform then takes that for the client's: mapped
        // from there, it would come back higher by its title bar each time. So the
        // place is given back, and on X only once the window manager is done with
        // the withdrawal, on the server, whatever the platform has heard of it yet.
        setGeometry(*m_place);
        placeWithdrawnOnX(*this, m_place->topLeft());
    }
    show();
    if (!madeNow)
        raise();
    activateWindow();
}

void Form::Hide()
{
    // Only a drawn window can have been moved by the player. Before that a window
    // manager may be halfway through framing it, and what the platform and the
    // server say of its place then is the frame's, not yet placed: the window
    // keeps the place it was shown at.
    const QWindow* window = windowHandle();
    if (isVisible() && window && window->isExposed()) {
        // The server's idea of the place: the platform's can lag a window
        // manager's move that it has not heard of yet.
        m_place = geometry();
        if (const std::optional<QPoint> place = clientPlaceOnX(*this))
            m_place->moveTopLeft(*place);
    }
    hide();
}

void Form::Unload()
{
    m_forms.unload(objectName());
}

void Form::closeBox()
{
    Unload();
}

FormTimer* Form::addTimer(const char* name, int intervalMs)
{
    return new FormTimer(this, name, intervalMs);
}

bool Form::isLoaded() const
{
    return m_forms.isLoaded(objectName()) && &m_forms.get(objectName()) == this;
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window decides what its close box does; the unload path hides it. While
    // the name prompt is open no other window may act, and an unloaded window
    // waiting for deletion has nothing left to close.
    event->ignore();
    const QWidget* modal = QApplication::activeModalWidget();
    if ((modal && modal != this) || !isLoaded())
        return;
    closeBox();
}
