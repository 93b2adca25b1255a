// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// With a screen reader on, Alt and the keys pressed with it reach the window at
// once, ahead of Qt's AT-SPI bridge, which holds every key for the reader: also
// when the bridge has put its filter in front again (it does each time the
// reader registers a listener, in a queued call), as long as a queued call has
// come in since. Every other key is still held for the reader.
#include "tests/support/klovotest.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Holds every spontaneous key, as the bridge does while it waits for the reader.
class HoldingFilter : public QObject
{
public:
    QList<int> held;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
            !event->spontaneous())
            return false;
        held << static_cast<QKeyEvent*>(event)->key();
        return true;
    }
};

class KeyTaker : public QWidget
{
public:
    QList<int> taken;

protected:
    void keyPressEvent(QKeyEvent* event) override { taken << event->key(); }
};

} // namespace

class TestMenuKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::setActive(true);
        // Whatever the program queued as the reader came on has run.
        QCoreApplication::processEvents();
    }

    void keysPastALaterFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("held");
        QTest::newRow("Alt") << int(Qt::Key_Alt) << Qt::KeyboardModifiers() << false;
        QTest::newRow("Alt+F") << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("F alone") << int(Qt::Key_F) << Qt::KeyboardModifiers() << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true;
    }
    void keysPastALaterFilter()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, held);
        KeyTaker window;
        HoldingFilter bridge;
        qApp->installEventFilter(&bridge);
        // The bridge's answer from the bus comes in as a queued call.
        QMetaObject::invokeMethod(
            &bridge, [] {}, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        QTest::keyPress(&window, static_cast<Qt::Key>(key), modifiers);
        qApp->removeEventFilter(&bridge);
        QCOMPARE(bridge.held.contains(key), held);
        QCOMPARE(window.taken.contains(key), !held);
    }
};

KLOVO_TEST_MAIN(TestMenuKeys)
#include "test_menukeys.moc"
