// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Klovo developers

// Starts a program and reports when the X server maps its first top-level window:
// prints "PID WINDOW MILLISECONDS CPU_MILLISECONDS" once, then waits for the
// program to end. The event comes from the server itself, so no polling blurs the
// time; the CPU time is that of all the program's threads until then, which other
// work on the machine hardly changes.
#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The _NET_WM_PID that the toolkit puts on its windows, or 0 where there is none.
long windowPid(Display* display, Window window)
{
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The CPU time of every thread of a process so far, in milliseconds (schedstat's
// first field is in nanoseconds).
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* folder = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string path = tasks + "/" + entry->d_name + "/schedstat";
            if (std::FILE* file = std::fopen(path.c_str(), "r")) {
                unsigned long long ns = 0;
                if (std::fscanf(file, "%llu", &ns) == 1)
                    total += double(ns) / 1e6;
                std::fclose(file);
            }
        }
        closedir(folder);
    }
    return total;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: klovo_mapwatch PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "klovo_mapwatch: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    bool mapped = false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!mapped) {
        if (XPending(display) == 0 && poll(&connection, 1, 20000) <= 0) {
            std::fprintf(stderr, "klovo_mapwatch: no window mapped within 20 s\n");
            break;
        }
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            const auto at = std::chrono::steady_clock::now();
            const double cpu = cpuMs(child);
            const long owner = windowPid(display, event.xmap.window);
            if (owner != 0 && owner != child)
                continue;
            mapped = true;
            const double ms = std::chrono::duration<double, std::milli>(at - start).count();
            std::printf("%d %lu %.3f %.3f\n", static_cast<int>(child), event.xmap.window, ms, cpu);
            std::fflush(stdout);
        }
    }
    XCloseDisplay(display);

    int status = 0;
    waitpid(child, &status, 0);
    return mapped ? 0 : 1;
}
