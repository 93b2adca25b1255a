// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// The game's feel, seen from the X server:
//   klovo_feel click TITLE X Y
//       clicks a point of the window TITLE;
//   klovo_feel latency TITLE X Y LX LY LW LH COUNT
//       clicks near X,Y COUNT times and prints, for each click, the milliseconds
//       until the first pixel of the rectangle LX,LY LWxLH changes on the screen;
//   klovo_feel clock TITLE X Y GAME
//       clicks X,Y in TITLE and prints the milliseconds from the MapNotify of the
//       window GAME to its UnmapNotify;
//   klovo_feel pacing TITLE FX FY FW FH SECONDS
//       prints the server's time stamp, in ms, of every repaint inside the
//       rectangle FX,FY FWxFH of TITLE over SECONDS (XDamage, raw rectangles).
// Points are in the client area below the menu bar; input goes through XTest.
#include "tests/outside/kit/layoutfacts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Every window of the game and of the floor has a client area as high as the
// main window's, which the build's layout facts give; what the window has above
// it is its menu bar.
int clientHeight()
{
    static const int height = [] {
        const auto client = layoutfacts::read(KLOVO_LAYOUT_FILE, "MAIN_CLIENT");
        if (!client || client->size() != 2 || (*client)[1] <= 0) {
            std::fprintf(stderr, "klovo_feel: no MAIN_CLIENT in %s\n", KLOVO_LAYOUT_FILE);
            std::exit(2);
        }
        return (*client)[1];
    }();
    return height;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool hasTitle(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool same = XFetchName(display, window, &name) && name && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    return same;
}

// The viewable window with this title among the root's children or, under a
// window manager that frames its windows, their children.
Window windowTitled(Display* display, Window parent, const char* title, int depth)
{
    Window root = 0;
    Window above = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &above, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        if (hasTitle(display, children[i], title))
            found = children[i];
        else if (depth > 0)
            found = windowTitled(display, children[i], title, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

// The viewable top-level window with this title, waiting up to 20 s for it.
Window findWindow(Display* display, const char* title)
{
    const auto start = Clock::now();
    while (msSince(start) < 20000) {
        // A frame, and a frame's own frame (KWin's), lie between the root and a window.
        if (const Window found = windowTitled(display, DefaultRootWindow(display), title, 2))
            return found;
        std::this_thread::sleep_for(20ms);
    }
    std::fprintf(stderr, "klovo_feel: no window \"%s\" on screen\n", title);
    std::exit(1);
}

struct Place
{
    int x; // the client area's origin on the root window
    int y;
    int menu; // the menu bar's height
};

Place placeOf(Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.height - clientHeight()};
}

std::vector<char> imageBytes(Display* display, Window drawable, int x, int y, int width, int height)
{
    std::vector<char> bytes;
    XImage* image =
        XGetImage(display, drawable, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image) {
        bytes.assign(image->data, image->data + image->bytes_per_line * image->height);
        XDestroyImage(image);
    }
    return bytes;
}

// Read from the screen, not the window: under a compositor the window's own
// pixels change before the player sees them, on the compositor's next frame.
std::vector<char> pixels(Display* display, Window window, int x, int y, int width, int height)
{
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &x, &y, &child);
    return imageBytes(display, DefaultRootWindow(display), x, y, width, height);
}

// Waits until the screen shows what the window holds there: a compositor shows a
// window late, through an opening effect, and a change a frame after the window
// has it. False if it never did within 5 s.
bool onScreen(Display* display, Window window, int x, int y, int width, int height)
{
    const auto start = Clock::now();
    while (msSince(start) < 5000) {
        if (pixels(display, window, x, y, width, height) ==
            imageBytes(display, window, x, y, width, height))
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Clicks once the window is on the screen where the server has it: a window
// manager may still be placing it, a compositor still opening it.
void click(Display* display, Window window, int x, int y)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes))
        onScreen(display, window, 0, 0, attributes.width, attributes.height);
    const Place place = placeOf(display, window);
    XTestFakeMotionEvent(display, -1, place.x + x, place.y + place.menu + y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

int latency(Display* display, char** args)
{
    const Window window = findWindow(display, args[0]);
    const int x = std::atoi(args[1]);
    const int y = std::atoi(args[2]);
    const int count = std::atoi(args[7]);
    const Place place = placeOf(display, window);
    const int labelX = std::atoi(args[3]);
    const int labelY = std::atoi(args[4]) + place.menu;
    const int width = std::atoi(args[5]);
    const int height = std::atoi(args[6]);
    for (int i = 0; i < count; ++i) {
        // Each click a few pixels from the one before, so that none is taken
        // for the second half of a double-click.
        const int clickX = x + (i % 4) * 9;
        const int clickY = y + (i / 4 % 3) * 9;
        XTestFakeMotionEvent(display, -1, place.x + clickX, place.y + place.menu + clickY,
                             CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(60ms); // the move's repaints are over
        if (!onScreen(display, window, labelX, labelY, width, height)) {
            std::fprintf(stderr, "klovo_feel: the screen never showed the window's count\n");
            return 1;
        }
        const std::vector<char> before = pixels(display, window, labelX, labelY, width, height);
        const auto start = Clock::now();
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        double ms = -1;
        while (msSince(start) < 5000) {
            if (pixels(display, window, labelX, labelY, width, height) != before) {
                ms = msSince(start);
                break;
            }
        }
        if (ms < 0) {
            std::fprintf(stderr, "klovo_feel: click %d changed nothing within 5 s\n", i + 1);
            return 1;
        }
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
        std::this_thread::sleep_for(200ms);
    }
    return 0;
}

int clockOf(Display* display, char** args)
{
    const Window main = findWindow(display, args[0]);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    click(display, main, std::atoi(args[1]), std::atoi(args[2]));
    Window game = 0;
    Clock::time_point mapped;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const auto start = Clock::now();
    while (msSince(start) < 60000) {
        if (XPending(display) == 0) {
            poll(&connection, 1, 1000);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !game && hasTitle(display, event.xmap.window, args[3])) {
            game = event.xmap.window;
            mapped = Clock::now();
        } else if (game && ((event.type == UnmapNotify && event.xunmap.window == game) ||
                            (event.type == DestroyNotify && event.xdestroywindow.window == game))) {
            std::printf("%.3f\n", msSince(mapped));
            return 0;
        }
    }
    std::fprintf(stderr, "klovo_feel: \"%s\" was %s within 60 s\n", args[3],
                 game ? "not unmapped" : "not mapped");
    return 1;
}

int pacing(Display* display, char** args)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "klovo_feel: the X server has no DAMAGE extension\n");
        return 1;
    }
    const Window window = findWindow(display, args[0]);
    const Place place = placeOf(display, window);
    const int left = std::atoi(args[1]);
    const int top = std::atoi(args[2]) + place.menu;
    const int right = left + std::atoi(args[3]);
    const int bottom = top + std::atoi(args[4]);
    const double seconds = std::atof(args[5]);
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const auto start = Clock::now();
    Time last = 0;
    while (msSince(start) < seconds * 1000) {
        if (XPending(display) == 0) {
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != eventBase + XDamageNotify)
            continue;
        const auto* notify = reinterpret_cast<XDamageNotifyEvent*>(&event);
        const XRectangle& area = notify->area;
        const bool inField = area.x < right && area.x + area.width > left && area.y < bottom &&
                             area.y + area.height > top;
        // One repaint may reach the server as several rectangles.
        if (inField && notify->timestamp != last) {
            std::printf("%lu\n", notify->timestamp);
            last = notify->timestamp;
        }
    }
    XDamageDestroy(display, damage);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string command = argc > 1 ? argv[1] : "";
    const int needed = command == "click"     ? 5
                       : command == "latency" ? 10
                       : command == "clock"   ? 6
                       : command == "pacing"  ? 8
                                              : -1;
    if (needed < 0 || argc != needed) {
        std::fprintf(stderr, "usage: klovo_feel click|latency|clock|pacing ARGUMENTS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "klovo_feel: cannot open the display\n");
        return 2;
    }
    // A window manager's frames come and go while the tree is walked: a window
    // gone between the listing and the question is skipped, not an end.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int status = 0;
    if (command == "click")
        click(display, findWindow(display, argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    else if (command == "latency")
        status = latency(display, argv + 2);
    else if (command == "clock")
        status = clockOf(display, argv + 2);
    else
        status = pacing(display, argv + 2);
    XCloseDisplay(display);
    return status;
}
