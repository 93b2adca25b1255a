// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

#include "tests/desktop-x11/xdesktop.h"

#include "tests/desktop-x11/xstacking.h"

#include <algorithm>
#include <QWidget>

#ifdef KLOVO_HAVE_XLIB
// After Qt's headers: Xlib's macros (Bool, None, Status) would clash with them.
#include "tests/desktop-x11/xdisplay.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Asks the X server about a widget's window by its id and turns the replies into Qt values, so
// that tests can compare them with the program's own view. Functions that talk to the server open
// a short-lived connection of their own and fall back to an empty, false or no-op result if that
// fails. Place, stacking and close take one path under a named window manager, through its root
// properties and messages, and another on a bare server. Stubs with the same signatures stand in
// when Xlib is absent.
Window xWindow(const QWidget& window)
{
    // winId() creates the native window if the widget has none yet, so the id is real even before
    // the first show.
    return static_cast<Window>(window.winId());
}

// The property's items (bytes for format 8, longs for 32), empty if unset.
template <class Item>
QList<Item> propertyOf(Display* display, Window window, const char* name, Atom type)
{
    QList<Item> items;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so one request reads up to 4 MiB. A property of another type
    // comes back with a count of 0, which leaves the list empty.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                           type, &actualType, &format, &count, &left, &data) == Success &&
        data) {
        // The count is in items, not bytes, so Item must have the size Xlib uses for the format: a
        // format 32 value fills a whole long, even where that is 64 bits.
        const auto* values = reinterpret_cast<const Item*>(data);
        for (unsigned long k = 0; k < count; ++k)
            items.append(values[k]);
        XFree(data);
    }
    return items;
}

Window parentOf(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    // The child list is allocated even though only the parent is wanted, and is null for a window
    // without children.
    if (children)
        XFree(children);
    return parent;
}

} // namespace

// The tests' paths depend on this variable alone: if it is unset, the display is treated as bare,
// whatever is running on it.
QString windowManagerName()
{
    return qEnvironmentVariable("KLOVO_WINDOW_MANAGER");
}

std::optional<QPoint> clientOriginOnX(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, xWindow(window), &attributes) ||
        attributes.map_state != IsViewable)
        return std::nullopt;
    // Under a window manager, once it manages the window, in its frame: one that
    // was still starting when the window came up adopts it a little later.
    if (!windowManagerName().isEmpty()) {
        const QList<unsigned long> clients = propertyOf<unsigned long>(
            x.display, DefaultRootWindow(x.display), "_NET_CLIENT_LIST", XA_WINDOW);
        // Being listed and being framed are separate steps, so both are required before a place
        // counts.
        if (!clients.contains(xWindow(window)) ||
            parentOf(x.display, xWindow(window)) == DefaultRootWindow(x.display))
            return std::nullopt;
    }
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // Translating the client's own corner adds up the offsets of the frames around it. For a
    // borderless frame at 100,80 with the client at 4,24 inside, this gives 104,104, where the
    // window's attributes would say 4,24.
    XTranslateCoordinates(x.display, xWindow(window), DefaultRootWindow(x.display), 0, 0, &rootX,
                          &rootY, &child);
    return QPoint(rootX, rootY);
}

bool inFrontOnDesktop(const QWidget& window)
{
    if (windowManagerName().isEmpty())
        return inFrontOnX(window);
    const XDisplay x;
    if (!x.display)
        return false;
    // This list runs from bottom to top, so the last entry is the one in front.
    const QList<unsigned long> stacking = propertyOf<unsigned long>(
        x.display, DefaultRootWindow(x.display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return !stacking.isEmpty() && stacking.last() == xWindow(window);
}

bool withdrawnOnX(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, xWindow(window), &attributes) ||
        attributes.map_state != IsUnmapped)
        return false;
    // Unmapping alone is not enough: the window may still sit in its frame for a moment.
    if (parentOf(x.display, xWindow(window)) != DefaultRootWindow(x.display))
        return false;
    const QList<unsigned long> clients = propertyOf<unsigned long>(
        x.display, DefaultRootWindow(x.display), "_NET_CLIENT_LIST", XA_WINDOW);
    // Where nothing sets the list it reads as empty, and the two checks above decide.
    return !clients.contains(xWindow(window));
}

QString describeOnX(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return QStringLiteral("no X display");
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display, xWindow(window), &attributes))
        return QStringLiteral("%1: no such X window").arg(window.objectName());
    const QList<unsigned long> clients = propertyOf<unsigned long>(
        x.display, DefaultRootWindow(x.display), "_NET_CLIENT_LIST", XA_WINDOW);
    // Qt's record is in screen coordinates, the server's is relative to the parent. For a framed
    // window the two differ even when both are right.
    const QRect qt = window.geometry();
    return QStringLiteral("%1: %2, %3, %4, at %5,%6 in its parent; the program has it at %7,%8")
        .arg(window.objectName())
        .arg(attributes.map_state == IsViewable   ? "viewable"
             : attributes.map_state == IsUnmapped ? "unmapped"
                                                  : "unviewable")
        .arg(parentOf(x.display, xWindow(window)) == DefaultRootWindow(x.display) ? "on the root"
                                                                                  : "framed")
        .arg(clients.contains(xWindow(window)) ? "managed" : "not managed")
        .arg(attributes.x)
        .arg(attributes.y)
        .arg(qt.x())
        .arg(qt.y());
}

bool hasInputFocusOnX(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return false;
    Window focus = 0;
    int revert = 0;
    // With no focus at all the server reports 0, which skips the loop and answers false.
    XGetInputFocus(x.display, &focus, &revert);
    // The focus may sit on a child of the client (none of Qt's so far).
    for (Window walk = focus; walk != 0 && walk != DefaultRootWindow(x.display);) {
        if (walk == xWindow(window))
            return true;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x.display, walk, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        // The walk only goes upwards, so focus on a descendant counts, but focus on the window
        // manager's frame does not.
        walk = parent;
    }
    return false;
}

QString netWmNameOnX(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return {};
    const QList<char> bytes = propertyOf<char>(x.display, xWindow(window), "_NET_WM_NAME",
                                               XInternAtom(x.display, "UTF8_STRING", False));
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString wmClassOnX(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return {};
    // The trailing NUL goes first, so that "app\0App\0" becomes "app,App" and not "app,App,". A
    // caller can then take the class as the part after the comma.
    QList<char> bytes = propertyOf<char>(x.display, xWindow(window), "WM_CLASS", XA_STRING);
    // "instance\0class\0"
    if (!bytes.isEmpty() && bytes.last() == '\0')
        bytes.removeLast();
    std::replace(bytes.begin(), bytes.end(), '\0', ',');
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QList<QSize> iconSizesOnX(const QWidget& window)
{
    QList<QSize> sizes;
    const XDisplay x;
    if (!x.display)
        return sizes;
    // Width, height, then width * height pixels, for each size in turn.
    const QList<unsigned long> icon =
        propertyOf<unsigned long>(x.display, xWindow(window), "_NET_WM_ICON", XA_CARDINAL);
    // Both header values must be present before they are read. A 16 by 16 icon takes 2 + 256
    // entries, so the next header is at 258.
    for (qsizetype at = 0; at + 2 <= icon.size();) {
        const auto width = static_cast<qsizetype>(icon.at(at));
        const auto height = static_cast<qsizetype>(icon.at(at + 1));
        sizes.append(QSize(int(width), int(height)));
        at += 2 + width * height;
    }
    return sizes;
}

void closeAsWindowManagerDoes(const QWidget& window)
{
    const XDisplay x;
    if (!x.display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xWindow(window);
    event.xclient.format = 32;
    if (windowManagerName().isEmpty()) {
        event.xclient.message_type = XInternAtom(x.display, "WM_PROTOCOLS", False);
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(x.display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window, here the program itself.
        XSendEvent(x.display, xWindow(window), False, NoEventMask, &event);
    } else {
        // Source 2: a pager or task bar, as the user's own request.
        event.xclient.message_type = XInternAtom(x.display, "_NET_CLOSE_WINDOW", False);
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2;
        // Sent to the root with these masks, the request reaches the window manager; the event's
        // window field still names the window to close.
        XSendEvent(x.display, DefaultRootWindow(x.display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    // Pushes the request out without waiting for the close, so a caller has to poll for its
    // effect.
    XFlush(x.display);
}

void moveOnX(const QWidget& window, const QPoint& place)
{
    const XDisplay x;
    if (!x.display)
        return;
    XMoveWindow(x.display, xWindow(window), place.x(), place.y());
    // Waits until the server has handled the move, so the window is already at its new place there
    // when the caller goes on, even if the program has not read the event.
    XSync(x.display, False);
}

#else

QString windowManagerName()
{
    return qEnvironmentVariable("KLOVO_WINDOW_MANAGER");
}
// Without Xlib the queries give the same answers as a failed connection, so a wait on one times
// out instead of passing.
std::optional<QPoint> clientOriginOnX(const QWidget&)
{
    return std::nullopt;
}
bool inFrontOnDesktop(const QWidget& window)
{
    // In this build inFrontOnX() returns false as well.
    return inFrontOnX(window);
}
bool withdrawnOnX(const QWidget&)
{
    return false;
}
QString describeOnX(const QWidget&)
{
    return QStringLiteral("no Xlib");
}
bool hasInputFocusOnX(const QWidget&)
{
    return false;
}
QString netWmNameOnX(const QWidget&)
{
    return {};
}
QString wmClassOnX(const QWidget&)
{
    return {};
}
QList<QSize> iconSizesOnX(const QWidget&)
{
    return {};
}
void closeAsWindowManagerDoes(const QWidget&) {}
void moveOnX(const QWidget&, const QPoint&) {}

#endif
