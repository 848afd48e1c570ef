// A private X server for tests of the real SDL window, and the few X requests
// those tests make: running an X tool (xdotool, import) against it, and asking a
// window to close as a window manager's close button does.
#pragma once

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace test {

// Whether a program is on PATH.
inline bool Installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Xvfb on the first free display number, which it picks itself (-displayfd), so
// tests running at once never meet. Its screen is 1280 x 1024; there is no window
// manager. It never starts over when its last client leaves (-noreset): a window
// opened just then would be refused. The server ends with the object.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                   "1280x1024x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c;
        while (poll(&ready, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool running() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Starts a program (with the environment of the test); its output goes nowhere.
inline pid_t Start(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Runs a program to its end (with the environment of the test) and returns what it
// wrote to standard output, or nothing when it failed.
inline std::optional<std::string> Run(const std::vector<std::string>& argv) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// The id of the window with exactly this title, if one is mapped.
inline std::optional<unsigned long> FindWindow(const std::string& title) {
    const auto out = Run({"xdotool", "search", "--name", "^" + title + "$"});
    if (!out || out->empty()) return std::nullopt;
    return std::stoul(*out);
}

// Gives each named keysym a keycode of its own, one the server leaves unused.
// Otherwise xdotool maps a keycode only for the moment of its key press, and a
// client that reads its events a little late finds the mapping gone again.
inline bool MapKeysyms(const std::string& display, const std::vector<std::string>& names) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return false;
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(x, &low, &high);
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(low), high - low + 1, &perCode);
    std::size_t next = 0;
    // The lowest keycode is left alone: the keyboard extension keeps it for itself.
    for (int code = low + 1; code <= high && next < names.size(); ++code) {
        bool unused = true;
        for (int i = 0; i < perCode; ++i) unused = unused && map[(code - low) * perCode + i] == NoSymbol;
        if (!unused) continue;
        const KeySym sym = XStringToKeysym(names[next++].c_str());
        KeySym both[] = {sym, sym};  // with and without Shift
        XChangeKeyboardMapping(x, code, 2, both, 1);
    }
    XFree(map);
    XSync(x, False);
    XCloseDisplay(x);
    return next == names.size();
}

// Asks the window to close with the WM_DELETE_WINDOW message a window manager
// sends when its close button is pressed.
inline bool RequestClose(const std::string& display, unsigned long window) {
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, window, False, NoEventMask, &e) != 0;
    XCloseDisplay(x);
    return sent;
}

}  // namespace test
