// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/desktop-x11/xstacking.h"

#include <QGuiApplication>

#ifdef KLOVO_HAVE_XLIB
// After Qt's headers: Xlib's macros (Bool, None, Status) would clash with them.
#include "tests/desktop-x11/xdisplay.h"

namespace {

// The window's children, bottom to top, and its parent.
QList<Window> stackOf(Display* display, Window window, Window* parent = nullptr)
{
    Window root = 0;
    Window above = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    QList<Window> stack;
    if (!XQueryTree(display, window, &root, &above, &children, &count))
        return stack;
    if (parent)
        *parent = above;
    for (unsigned int k = 0; k < count; ++k)
        stack.append(children[k]);
    if (children)
        XFree(children);
    return stack;
}

} // namespace

bool canReadXStacking()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool inFrontOnX(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return false;
    const Window root = DefaultRootWindow(x.display);
    // A window manager's frame, if any, is the root's child that holds the window.
    Window topLevel = static_cast<Window>(window.winId());
    for (Window parent = 0;; topLevel = parent) {
        stackOf(x.display, topLevel, &parent);
        if (parent == root || parent == 0)
            break;
    }
    const QList<Window> stack = stackOf(x.display, root);
    for (auto above = stack.crbegin(); above != stack.crend(); ++above) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(x.display, *above, &attributes) &&
            attributes.map_state == IsViewable)
            return *above == topLevel;
    }
    return false;
}

#else

bool canReadXStacking()
{
    return false;
}

bool inFrontOnX(const QWidget&)
{
    return false;
}

#endif
