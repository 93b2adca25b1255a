// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "ui/xplace.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(KLOVO_HAVE_XCB) && QT_CONFIG(xcb)
#include <chrono>
#include <cstdlib>
#include <memory>
#include <QDeadlineTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// A window manager finishes a withdrawal within milliseconds (13 ms at most
// seen with the machine oversubscribed); one that never does must not hang the
// game.
constexpr std::chrono::milliseconds withdrawalDeadline{1000};
// The sleep between checks spares the server, since each check is a round trip to it.
constexpr unsigned long pollIntervalMs = 2;

// xcb allocates its replies with malloc and leaves them to the caller, so they must go to free and
// not to delete.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

// Returns null off the xcb platform or before the native window exists, and both public functions
// then give up. The connection belongs to Qt and must not be closed here.
xcb_connection_t* connectionFor(const QWidget& window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        !window.testAttribute(Qt::WA_WState_Created))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t idOf(const QWidget& window)
{
    // Unlike winId, internalWinId does not create a native window as a side effect.
    return static_cast<xcb_window_t>(window.internalWinId());
}

xcb_atom_t wmStateAtom(xcb_connection_t* connection)
{
    static const char name[] = "WM_STATE";
    // The 1 asks for the atom only if it exists already. If it does not, the result is
    // XCB_ATOM_NONE, and withdrawn then goes by the window's parent alone.
    const auto atom = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr));
    return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool withdrawn(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmState)
{
    // Both requests go out before either reply is awaited, which costs one round trip instead of
    // two.
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(connection, window);
    const xcb_get_property_cookie_t stateCookie =
        xcb_get_property(connection, 0, window, wmState, wmState, 0, 1);
    const auto tree = reply(xcb_query_tree_reply(connection, treeCookie, nullptr));
    const auto state = reply(xcb_get_property_reply(connection, stateCookie, nullptr));
    if (!tree)
        return true; // no such window: nothing to wait for
    // Under a window manager that adds frames, the parent is the frame until the withdrawal
    // returns the window to the root.
    if (tree->parent != tree->root)
        return false;
    // An absent property also means withdrawn. The length is in bytes and must cover the 32-bit
    // value read below.
    if (wmState == XCB_ATOM_NONE || !state || state->type == XCB_ATOM_NONE ||
        xcb_get_property_value_length(state.get()) < 4)
        return true;
    constexpr uint32_t withdrawnState = 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(state.get())) == withdrawnState;
}

// The platform's scaling of a top-level window's place to the server's pixels and
// back: the screen's origin stays put, the rest is scaled.
qreal scaleOf(const QWidget& widget, QPoint* origin)
{
    const QWindow* window = widget.windowHandle();
    const QScreen* screen = window ? window->screen() : nullptr;
    *origin = screen ? screen->geometry().topLeft() : QPoint();
    return window ? window->devicePixelRatio() : 1.0;
}

} // namespace

std::optional<QPoint> clientPlaceOnX(const QWidget& window)
{
    xcb_connection_t* connection = connectionFor(window);
    if (!connection)
        return std::nullopt;
    const auto tree =
        reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, idOf(window)), nullptr));
    if (!tree)
        return std::nullopt;
    // Translating the window's own corner to the root gives the client area's place on the screen;
    // its geometry would be relative to the parent, which may be a frame.
    const auto place = reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, idOf(window), tree->root, 0, 0),
        nullptr));
    if (!place)
        return std::nullopt;
    QPoint origin;
    const qreal scale = scaleOf(window, &origin);
    // With the screen's origin at (1920, 0) and a scale of 2, the server's (2120, 100) becomes
    // (2020, 50).
    return origin + (QPoint(place->dst_x, place->dst_y) - origin) / scale;
}

void placeWithdrawnOnX(QWidget& window, const QPoint& clientTopLeft)
{
    xcb_connection_t* connection = connectionFor(window);
    if (!connection)
        return;
    const xcb_window_t id = idOf(window);
    const xcb_atom_t wmState = wmStateAtom(connection);
    const QDeadlineTimer deadline(withdrawalDeadline);
    // This blocks the calling thread. When the deadline passes, the move below is sent all the
    // same.
    while (!withdrawn(connection, id, wmState) && !deadline.hasExpired())
        QThread::msleep(pollIntervalMs);
    QPoint origin;
    const qreal scale = scaleOf(window, &origin);
    // The inverse of the conversion in clientPlaceOnX: (2020, 50) goes back to (2120, 100).
    const QPoint place = origin + (clientTopLeft - origin) * scale;
    // The values must stand in the order of the mask bits, x before y. Negative coordinates keep
    // their bit pattern through the cast.
    const uint32_t values[] = {static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    // xcb buffers requests, so without a flush the move could wait in the program's queue.
    xcb_flush(connection);
}

#else

// Without xcb in the build the answer is always empty, so callers need no platform checks of their
// own.
std::optional<QPoint> clientPlaceOnX(const QWidget&)
{
    return std::nullopt;
}

void placeWithdrawnOnX(QWidget&, const QPoint&) {}

#endif
