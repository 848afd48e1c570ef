// Times a program from its start to its window's first frame: starts the program,
// waits for a top-level window to be mapped, and watches one pixel of it until it
// is white (X leaves a new window's pixels black until the program draws).
//   first_frame WINDOW-X WINDOW-Y -- PROGRAM [ARGS...]
// Prints the milliseconds, then ends the program. bench/start_up.py runs it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);

bool White(Display* display, ::Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::string_view(argv[3]) != "--") {
        std::fputs("usage: first_frame WINDOW-X WINDOW-Y -- PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("first_frame: no X display\n", stderr);
        return 2;
    }
    // Asked before the program starts, so that its window cannot be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    ::Window window = None;
    while (window == None && Clock::now() - start < kGiveUp) {
        XEvent e;
        XNextEvent(display, &e);
        if (e.type == MapNotify && !e.xmap.override_redirect) window = e.xmap.window;
    }
    bool shown = false;
    while (window != None && !(shown = White(display, window, x, y)) && Clock::now() - start < kGiveUp) {
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (!shown) {
        std::fputs("first_frame: the window never showed its first frame\n", stderr);
        return 1;
    }
    std::printf("%.2f\n", ms);
    return 0;
}
