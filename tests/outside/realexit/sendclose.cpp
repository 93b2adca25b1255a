// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Clicks a window's close box the way a window manager does: sends the window,
// found on screen by its exact title, the WM_DELETE_WINDOW message of its window
// protocols. Exit status 0 once sent, 1 if no such window is on screen.
#include <cstdio>
#include <cstring>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

bool onScreenWithTitle(Display* display, Window window, const char* title)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    // The program's own: mutter 48's frames carry the client's title too.
    XClassHint hint{};
    const bool ours = same && XGetClassHint(display, window, &hint) && hint.res_class &&
                      std::strcmp(hint.res_class, "klovo") == 0;
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return ours;
}

// Top-level windows are children of the root or, framed by a window manager,
// further down: KWin puts a wrapper between its frame and the window.
Window find(Display* display, Window parent, const char* title, int depth)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (onScreenWithTitle(display, children[i], title))
            found = children[i];
        else if (depth > 0)
            found = find(display, children[i], title, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sendclose TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "sendclose: cannot open the display\n");
        return 2;
    }
    const Window window = find(display, DefaultRootWindow(display), argv[1], 2);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XSync(display, False);
    }
    XCloseDisplay(display);
    return window ? 0 : 1;
}
