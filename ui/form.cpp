// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/form.h"

#include "ui/forms.h"
#include "ui/formtimer.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QScreen>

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
    if (!m_placed) {
        m_placed = true;
        ensurePolished();
        adjustSize();
        create(); // the native window, so that its frame is known where the platform knows it
        if (QScreen* screen = QApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    } else if (m_hiddenAt && !isVisible()) {
        // Some X window managers (mutter) leave a withdrawn window on the root at its
        // frame's place, and the platform then takes that for the client's: mapped
        // from there, it would come back higher by its title bar each time. Moving
        // it back is not enough where that news has not reached the platform yet
        // (a loaded machine), so on X the native window is made anew, as at the
        // first show, and placed where the client was before it maps.
        if (!madeNow && QApplication::platformName() == QLatin1String("xcb")) {
            destroy();
            create();
            madeNow = true;
        }
        setGeometry(*m_hiddenAt);
    }
    show();
    if (!madeNow)
        raise();
    activateWindow();
}

void Form::Hide()
{
    if (isVisible())
        m_hiddenAt = geometry();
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
