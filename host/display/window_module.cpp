#include "host/display/window_module.h"

#include <dlfcn.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "host/command_line.h"
#include "host/display/foreign_allocations.h"
#include "host/dos/file_system.h"
#include "host/dos/process.h"

namespace display {

namespace {

constexpr char kModuleName[] = "velumark-window.so";
constexpr char kHowToRunHeadless[] = "; set STYLINK_DISPLAY=headless to run without one";

std::filesystem::path ModulePath() {
    const auto beside = dos::ExecutableDirectory();
    std::error_code ec;
    if (std::filesystem::is_regular_file(beside / kModuleName, ec)) return beside / kModuleName;
    return beside.parent_path() / "lib" / "velumark" / kModuleName;
}

// Loads the module and opens its window, or gives nothing with one line in `why`.
std::unique_ptr<Display> OpenModuleWindow(std::string& why) {
    // What the dynamic loader and SDL keep for the life of the process is not ours.
    StopCountingLeaks();
    const auto path = ModulePath();
    // Bound lazily, as the dynamic loader binds a program's own libraries: binding
    // all of SDL's at once would cost the first frame a few milliseconds.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (module == nullptr) {
        why = "cannot open a window: its module cannot be loaded (" + std::string(dlerror()) + ")" + kHowToRunHeadless;
        return nullptr;
    }
    const auto open = reinterpret_cast<OpenWindowEntry>(dlsym(module, kOpenWindowEntry));
    if (open == nullptr) {
        why = "cannot open a window: " + path.string() + " is not Velumark's window module" + kHowToRunHeadless;
        dlclose(module);
        return nullptr;
    }
    return std::unique_ptr<Display>(open(why));
}

// The window as it opens on a thread of its own, and once it is open. Closing
// waits for the thread and closes the window.
struct Opening {
    Opening() = default;
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;
    ~Opening() { Join(); }

    void Start() {
        // The signals that ask the program to end are the main thread's, whose wait
        // for input they cut short: the thread, and any SDL starts, keep them blocked.
        sigset_t blocked, previous;
        sigemptyset(&blocked);
        for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&blocked, signal);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous);
        try {
            thread = std::thread([this] { window = OpenModuleWindow(why); });
        } catch (const std::system_error&) {
            window = OpenModuleWindow(why);
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    void Join() {
        if (thread.joinable()) thread.join();
    }
    void Close() {
        Join();
        window.reset();
    }

    std::thread thread;
    std::unique_ptr<Display> window;
    std::string why;
};

// The display while the window opens: the program starts meanwhile. What it tells
// the display before the window is there (the screen, the pointer, the caret, the
// title) is kept and handed over when it is; what needs the window (input, the
// clock, the clipboard, a box's answer) waits for it. A window that cannot be
// opened ends the process there with the line that says why, before the program
// has asked for any input.
class PendingWindow final : public Display {
public:
    PendingWindow() : opening_(std::make_shared<Opening>()) {
        StopCountingLeaks();
        // Registered by this thread before the other starts: an end that comes
        // first waits for the window and closes it.
        dos::AtExit([opening = opening_] { opening->Close(); });
        opening_->Start();
    }
    ~PendingWindow() override { opening_->Close(); }

    void Attach(std::span<const std::uint8_t> screen) override {
        screen_ = screen;
        if (open_) open_->Attach(screen);
    }
    void ScreenChanged() override {
        if (open_) open_->ScreenChanged();
    }
    std::optional<Input> Poll() override { return Window().Poll(); }
    std::optional<Input> PollBetweenDeviceCalls(std::uint64_t bytesSent) override {
        return Window().PollBetweenDeviceCalls(bytesSent);
    }
    void Idle(int maxMs) override { Window().Idle(maxMs); }
    std::uint32_t NowMs() override { return Window().NowMs(); }
    std::uint8_t ShiftFlags() override { return Window().ShiftFlags(); }
    void SetPointer(const Pointer& pointer) override {
        if (open_) return open_->SetPointer(pointer);
        pointer_ = pointer;
    }
    void SetCaret(const Caret& caret) override {
        if (open_) return open_->SetCaret(caret);
        caret_ = caret;
    }
    void SetTitle(std::string_view strip) override {
        if (open_) return open_->SetTitle(strip);
        title_ = std::string(strip);
    }
    Clipboard DesktopClipboard() override { return Window().DesktopClipboard(); }
    void OfferClipboardPicture(std::vector<std::uint8_t> png, std::vector<std::uint8_t> pbm) override {
        Window().OfferClipboardPicture(std::move(png), std::move(pbm));
    }
    std::vector<std::uint8_t> TakeDesktopPicture() override { return Window().TakeDesktopPicture(); }
    void BoxAnswered(std::string_view text, std::string_view first, std::string_view second, int button) override {
        Window().BoxAnswered(text, first, second, button);
    }

private:
    Display& Window() {
        if (open_ == nullptr) HandOver();
        return *open_;
    }

    void HandOver() {
        opening_->Join();
        if (!opening_->window) {
            std::fprintf(stderr, "velumark: %s\n", opening_->why.c_str());
            dos::Exit(host::kUsageStatus);
        }
        open_ = opening_->window.get();
        // As the program did once it opened the display: a window library that took
        // these signals for a click on the close box would ask a question nobody
        // may be there to answer.
        dos::CatchEndSignals();
        if (!screen_.empty()) open_->Attach(screen_);
        if (pointer_) open_->SetPointer(*pointer_);
        if (caret_) open_->SetCaret(*caret_);
        if (title_) open_->SetTitle(*title_);
    }

    std::shared_ptr<Opening> opening_;
    Display* open_ = nullptr;  // the window, once it is open
    std::span<const std::uint8_t> screen_;
    std::optional<Pointer> pointer_;
    std::optional<Caret> caret_;
    std::optional<std::string> title_;
};

}  // namespace

std::unique_ptr<Display> OpenWindow() { return std::make_unique<PendingWindow>(); }

}  // namespace display
