// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/menukeys.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Whether assistive technology is on, as the activation observer was last told.
bool readerOn = false;

void putInFront();

class MenuKeysInOrder final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall) {
            if (target != this)
                goBackInFront();
            return false;
        }
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous() || !readerOn)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Alt && !key->modifiers().testFlag(Qt::AltModifier))
            return false;
        // Delivered now, as a key the bridge does not hold (it holds spontaneous ones).
        QKeyEvent now(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                      key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                      key->isAutoRepeat(), key->count(), key->device());
        QCoreApplication::sendEvent(target, &now);
        event->setAccepted(now.isAccepted());
        return true;
    }

private:
    // The bridge puts its filter in front again each time it hears that a reader
    // listens for more, in a queued call (a reader starting beside the program
    // registers its listeners one by one): after each queued call this goes in
    // front again, once the filters are no longer being run through.
    void goBackInFront()
    {
        if (m_backQueued || !readerOn)
            return;
        m_backQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_backQueued = false;
                putInFront();
            },
            Qt::QueuedConnection);
    }

    bool m_backQueued = false;
};

QPointer<MenuKeysInOrder> filter;

// The application's newest event filter sees each event first: this one goes in
// front again whenever the bridge may have put its own in.
void putInFront()
{
    if (!filter)
        return;
    qApp->removeEventFilter(filter);
    qApp->installEventFilter(filter);
}

// Told when assistive technology comes on; lives as long as the application.
class Activation final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        readerOn = active;
        if (!active)
            return;
        if (!filter)
            filter = new MenuKeysInOrder(qApp);
        putInFront();
        // The bridge may install its filter after telling of the activation.
        QTimer::singleShot(0, qApp, putInFront);
    }
};

} // namespace

void keepMenuKeysInOrder(QApplication& app)
{
    static Activation activation;
    QAccessible::installActivationObserver(&activation);
    // The observer goes with the application, before the static does.
    QObject::connect(&app, &QObject::destroyed,
                     [] { QAccessible::removeActivationObserver(&activation); });
    if (QAccessible::isActive())
        activation.accessibilityActiveChanged(true);
}
