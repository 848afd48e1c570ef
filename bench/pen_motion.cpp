// The pen in the real window for bench/idle_cpu.sh, moved by warping the X pointer
// (a button the caller holds, e.g. with `xdotool mousedown 1`, stays held):
//   pen_motion move WINDOW-ID SCALE SECONDS
//     250 moves a second for SECONDS, zigzagging over the canvas.
//   pen_motion latency WINDOW-ID SCALE X Y [MOVES]
//     From the screen pixel (X, Y), where the pen is down, moves 40 pixels to the
//     right at a time and watches the window until the pixel half-way along the
//     new stroke turns black: it lies outside the 16 x 16 pointer at either end of
//     the move, so only ink can blacken it. Prints the median, the 90th percentile
//     and the worst, in milliseconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kStep = 40;                // screen pixels a move covers
constexpr int kLeft = 80, kRight = 600;  // the moves stay over the canvas
constexpr auto kGiveUp = std::chrono::milliseconds(500);

struct WatchedWindow {
    Display* display;
    ::Window id;
    int scale;

    void MovePen(int x, int y) const {
        XWarpPointer(display, None, id, 0, 0, 0, 0, x * scale + scale / 2, y * scale + scale / 2);
        XFlush(display);
    }

    bool Black(int x, int y) const {
        XImage* image = XGetImage(display, id, x * scale + scale / 2, y * scale + scale / 2, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return (pixel & 0xFFFFFF) == 0;
    }
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

void Move(const WatchedWindow& window, int seconds) {
    const auto start = Clock::now();
    for (int i = 0; i < seconds * 250; ++i) {
        window.MovePen(100 + (i * 3) % 420, 100 + (i / 140) * 7 % 240);
        std::this_thread::sleep_until(start + std::chrono::microseconds(4000 * (i + 1)));
    }
}

int Latency(const WatchedWindow& window, int x, int y, int moves) {
    std::vector<double> latenciesMs;
    int lost = 0;
    for (int i = 0; i < moves; ++i) {
        if (x + kStep > kRight) {
            // A new row: the stroke there runs slantwise, so this move is not timed.
            x = kLeft;
            y += 3;
            window.MovePen(x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const int watchX = x + kStep / 2;
        x += kStep;
        const auto start = Clock::now();
        window.MovePen(x, y);
        bool inked = false;
        while (!(inked = window.Black(watchX, y)) && Clock::now() - start < kGiveUp) {
        }
        if (inked)
            latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        else
            ++lost;
        // Uneven pauses, so that the moves fall at every point of the display frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + (i * 7) % 17));
    }
    if (latenciesMs.empty()) {
        std::fputs("pen_motion: no move was ever inked\n", stderr);
        return 1;
    }
    std::printf("  pen-to-pixel latency over %zu moves: median %.1f ms, 90th percentile %.1f ms, worst %.1f ms",
                latenciesMs.size(), Percentile(latenciesMs, 0.5), Percentile(latenciesMs, 0.9),
                Percentile(latenciesMs, 1.0));
    std::printf(lost != 0 ? " (%d never inked)\n" : "\n", lost);
    return 0;
}

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (!(command == "move" && argc == 5) && !(command == "latency" && (argc == 6 || argc == 7))) {
        std::fputs(
            "usage: pen_motion move WINDOW-ID SCALE SECONDS\n"
            "       pen_motion latency WINDOW-ID SCALE X Y [MOVES]\n",
            stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("pen_motion: no X display\n", stderr);
        return 2;
    }
    const WatchedWindow window{display, std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3])};
    int status = 0;
    if (command == "move")
        Move(window, std::atoi(argv[4]));
    else
        status = Latency(window, std::atoi(argv[4]), std::atoi(argv[5]), argc == 7 ? std::atoi(argv[6]) : 100);
    XCloseDisplay(display);
    return status;
}
