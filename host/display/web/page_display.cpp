// The web build's window: the page around the program (web/page.js) shows the
// screen in a canvas and hands over the pen and the keys. The page's side of each
// call is Module.velumarkPage; this side keeps what the SDL window keeps (the
// picture composed with the pointer and the caret, where the screen lies in the
// canvas) and turns what the page reports into inputs.
//
// The page has one thread, shared with the browser's own work: every wait of the
// program gives it back (ASYNCIFY unwinds the program to the page and resumes it),
// and a program busy for long without waiting gives it back now and then, so that
// the page keeps drawing and taking input.
#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "host/display/box_log.h"
#include "host/display/cp1252.h"
#include "host/display/frame.h"
#include "host/display/screen_fit.h"
#include "host/display/script.h"
#include "host/display/window/window_title.h"
#include "host/display/window_module.h"
#include "host/dos/process.h"
#include "host/dos/storage_flush.h"

// The page's side. Each input comes as five numbers: its kind, the point in
// canvas pixels (or the canvas's new size), a character code; a key by name
// (script.h's names) also fills `name`.
// The page is given a way to the frame's pixels, not a view of them: a view lapses
// when the program's memory grows. (No arrow functions in these bodies: the
// formatter would split their "=>".)
EM_JS(void, PageAttach, (const void* frame, int width, int height), {
    Module.velumarkPage.attach(function() { return new Uint8ClampedArray(HEAPU8.buffer, frame, width * height * 4); });
});
EM_JS(void, PagePresent, (), { Module.velumarkPage.present(); });
EM_JS(void, PagePlace, (int scale), { Module.velumarkPage.place(scale); });
EM_JS(int, PageTakeInput, (int* numbers, char* name, int nameBytes), {
    const input = Module.velumarkPage.takeInput();
    if (!input) return 0;
    HEAP32[numbers >> 2] = input.x | 0;
    HEAP32[(numbers >> 2) + 1] = input.y | 0;
    HEAP32[(numbers >> 2) + 2] = input.code | 0;
    stringToUTF8(input.name || "", name, nameBytes);
    return input.kind;
});
// `resting`: the program waits for input with nothing of its own in hand (not a
// moment given to the page by a busy program).
EM_ASYNC_JS(void, PageWait, (int ms, int resting), { await Module.velumarkPage.wait(ms, resting != 0); });
EM_JS(double, PageNowMs, (), { return performance.now(); });
EM_JS(int, PageShiftFlags, (), { return Module.velumarkPage.shiftFlags(); });
// The title in UTF-8 and the strip it was made from, in Windows-1252.
EM_JS(void, PageSetTitle, (const char* title, const char* strip, int stripBytes), {
    const text = new TextDecoder("windows-1252").decode(HEAPU8.subarray(strip, strip + stripBytes));
    Module.velumarkPage.setTitle(UTF8ToString(title), text);
});
EM_JS(void, PageChangesUnsaved, (int unsaved, const void* pcx, int size),
      { Module.velumarkPage.changesUnsaved(unsaved != 0, size > 0 ? HEAPU8.slice(pcx, pcx + size) : null); });
// The program is ending: the exit that follows is its own, not the page's
// return from the program's first wait.
EM_JS(void, PageEnding, (), { Module.velumarkPage.ending(); });
EM_ASYNC_JS(int, PageFlushStorage, (), { return await Module.velumarkPage.flushStorage(); });

namespace display {

namespace {

constexpr std::uint32_t kFrameMs = 16;
// A program busy this long without a wait gives the page its thread for a moment.
constexpr double kLongestBusyMs = 50;

enum PageInput : int { kNone, kDown, kMove, kUp, kKeyName, kCharacter, kQuit, kResize, kLeave };

bool FlushStorage() { return PageFlushStorage() != 0; }

class PageDisplay final : public Display {
public:
    PageDisplay() : frame_(std::size_t{kScreenWidth} * kScreenHeight) {
        // The frame's ARGB words are, byte for byte, the canvas's RGBA for black
        // and white: the page draws them as they are.
        PageAttach(frame_.data(), kScreenWidth, kScreenHeight);
        dos::SetStorageFlush(FlushStorage);
        dos::AtExit([] { PageEnding(); });
        yieldedMs_ = PageNowMs();
    }

    void Attach(std::span<const std::uint8_t> screen) override {
        screen_ = screen;
        view_.stale = true;
    }
    void ScreenChanged() override { view_.stale = true; }

    std::optional<Input> Poll() override {
        Refresh();
        if (PageNowMs() - yieldedMs_ > kLongestBusyMs) Wait(0, false);
        while (pending_.empty() && Take()) {
        }
        if (pending_.empty()) return std::nullopt;
        const Input in = pending_.front();
        pending_.pop_front();
        return in;
    }

    // The picture is composed before every wait, so the page's next animation
    // frame shows what the program did with the last input.
    void Idle(int maxMs) override {
        Refresh(Look::now);
        Wait(std::max(maxMs, 0), true);
    }

    std::uint32_t NowMs() override { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(PageNowMs())); }
    std::uint8_t ShiftFlags() override { return static_cast<std::uint8_t>(PageShiftFlags()); }

    void SetPointer(const Pointer& pointer) override {
        view_.pointer = pointer;
        view_.stale = true;
    }
    void SetCaret(const Caret& caret) override {
        view_.caret = caret;
        view_.stale = true;
    }
    void SetTitle(std::string_view strip) override {
        std::string title = WindowTitle(strip);
        if (title == title_) return;
        title_ = std::move(title);
        PageSetTitle(title_.c_str(), strip.data(), static_cast<int>(strip.size()));
    }
    void UnsavedChanges(bool unsaved, std::span<const std::uint8_t> pcx) override {
        // Asked at every rest while the picture has changes: the page hears of each
        // change of state, and of each newer copy.
        if (unsaved == unsaved_ && pcx.empty()) return;
        unsaved_ = unsaved;
        PageChangesUnsaved(unsaved ? 1 : 0, pcx.data(), static_cast<int>(pcx.size()));
    }
    void BoxAnswered(std::string_view text, std::string_view first, std::string_view second, int button) override {
        LogBoxAnswer(text, first, second, button);
    }

private:
    void Wait(int ms, bool resting) {
        PageWait(ms, resting ? 1 : 0);
        yieldedMs_ = PageNowMs();
    }

    // Composes the picture when the screen or what is drawn over it changed: now,
    // or at most once a frame for a program busy between its waits. The page paints
    // it at its next animation frame.
    enum class Look : std::uint8_t { now, once_a_frame };
    void Refresh(Look look = Look::once_a_frame) {
        const double now = PageNowMs();
        if (screen_.size() != kScreenBytes || (look == Look::once_a_frame && now - lookedMs_ < kFrameMs)) return;
        lookedMs_ = now;
        if (!view_.TakeChange(screen_)) return;
        view_.Compose(screen_, frame_);
        PagePresent();
    }

    // One input of the page's into `pending_`; false when it has none.
    bool Take() {
        int numbers[4] = {};
        char name[16] = {};
        switch (PageTakeInput(numbers, name, sizeof name)) {
            case kNone: return false;
            case kDown: Pen(InputKind::PenDown, numbers[0], numbers[1]); break;
            case kMove: Pen(InputKind::PenMove, numbers[0], numbers[1]); break;
            case kUp: Pen(InputKind::PenUp, numbers[0], numbers[1]); break;
            case kKeyName:
                if (const auto key = KeyByName(name)) pending_.push_back(*key);
                break;
            case kCharacter:
                // Characters the code page lacks cannot reach the program.
                if (const auto code = Windows1252FromCodePoint(static_cast<char32_t>(numbers[2]));
                    code && *code >= 32 && *code != 127) {
                    Input in{InputKind::Key};
                    in.key = *code;
                    pending_.push_back(in);
                }
                break;
            case kQuit: pending_.push_back(Input{InputKind::Quit}); break;
            case kLeave:
                view_.pointerInside = false;
                view_.stale = true;
                break;
            case kResize: {
                // The screen lies at the canvas's corner; the page sizes the canvas
                // to the scale.
                placement_ = FitScreen(numbers[0], numbers[1], kScreenWidth, kScreenHeight);
                placement_.x = 0;
                placement_.y = 0;
                PagePlace(placement_.scale);
                view_.stale = true;
                break;
            }
            default: break;
        }
        return true;
    }

    void Pen(InputKind kind, int x, int y) {
        Input in{kind};
        const ScreenPoint at = ScreenPointAt(placement_, x, y, kScreenWidth, kScreenHeight);
        in.x = static_cast<std::int16_t>(at.x);
        in.y = static_cast<std::int16_t>(at.y);
        view_.PenAt(in.x, in.y);
        pending_.push_back(in);
    }

    std::span<const std::uint8_t> screen_;
    std::vector<std::uint32_t> frame_;  // the picture the page paints
    std::deque<Input> pending_;
    ScreenPlacement placement_;
    std::string title_;
    ShownScreen view_;  // what is drawn over the screen, and what was last shown of it
    bool unsaved_ = false;
    double lookedMs_ = -1e9;
    double yieldedMs_ = 0;
};

}  // namespace

// The page is there from the start: nothing to wait for, nothing that can fail.
std::unique_ptr<Display> OpenWindow() { return std::make_unique<PageDisplay>(); }

}  // namespace display
