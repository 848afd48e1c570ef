#include "host/display/sdl.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

#include "host/display/box_log.h"
#include "host/display/cp1252.h"
#include "host/display/foreign_allocations.h"
#include "host/display/frame.h"
#include "host/display/sdl_keys.h"
#include "host/dos/process.h"

// Last: it brings in Xlib, whose macros would upset the headers above.
#include <SDL_syswm.h>
#include <poll.h>

namespace display {

namespace {

constexpr std::uint32_t kFrameMs = 16;
constexpr int kMaxScale = 8;
constexpr std::size_t kScreenBytes = std::size_t{kScreenBytesPerRow} * kScreenHeight;

// The SDL objects. They are closed once: by the backend's destructor, or by
// dos::Exit, which ends the process without running destructors.
struct SdlSession {
    ~SdlSession() { Close(); }
    void Close() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_Quit();
        texture = nullptr;
        renderer = nullptr;
        window = nullptr;
        started = false;
        xConnection = -1;
    }

    bool started = false;
    int xConnection = -1;  // the X server's socket, when the window is on X
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
};

// The pointer until the platform sets one: an arrow, black outline on white.
Pointer Arrow() {
    constexpr const char* kRows[] = {
        "X",          "XX",         "X.X",        "X..X",       "X...X",       "X....X",
        "X.....X",    "X......X",   "X.......X",  "X........X", "X.....XXXXX", "X..X..X",
        "X.X X..X",   "XX  X..X",   "X    X..X",  "      XX",
    };
    Pointer p;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; kRows[row][column] != '\0'; ++column) {
            const char c = kRows[row][column];
            const auto bit = static_cast<std::uint16_t>(0x8000 >> column);
            if (c != ' ') p.mask[row] |= bit;
            if (c == 'X') p.image[row] |= bit;
        }
    return p;
}

class SdlDisplay final : public Display {
public:
    explicit SdlDisplay(std::shared_ptr<SdlSession> session)
        : session_(std::move(session)), shown_(kScreenBytes), frame_(std::size_t{kScreenWidth} * kScreenHeight) {}

    void Attach(std::span<const std::uint8_t> screen) override {
        screen_ = screen;
        stale_ = true;
    }
    void ScreenChanged() override { stale_ = true; }

    std::optional<Input> Poll() override {
        Refresh();
        // Asking the X server costs a dozen system calls; a program that polls in a
        // loop asks at most once a millisecond, and not at all just after a wait,
        // which ends by asking.
        if (pending_.empty() && SDL_GetTicks() != askedMs_) Ask();
        SDL_Event e;
        while (pending_.empty() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Take(e);
        if (pending_.empty()) return std::nullopt;
        const Input in = pending_.front();
        pending_.pop_front();
        return in;
    }

    // Sleeps until input comes or `maxMs` pass; an announced change still to be
    // shown shortens the wait to the next look.
    void Idle(int maxMs) override {
        Refresh();
        int waitMs = std::max(maxMs, 0);
        if (stale_) waitMs = std::min<int>(waitMs, kFrameMs - std::min(kFrameMs, SDL_GetTicks() - lookedMs_));
        if (session_->xConnection < 0) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, waitMs)) Take(e);
            askedMs_ = SDL_GetTicks();
        } else {
            WaitOnX(waitMs);
        }
        Refresh();
    }

    std::uint32_t NowMs() override { return SDL_GetTicks(); }
    std::uint8_t ShiftFlags() override { return BiosShiftFlags(SDL_GetModState()); }

    void SetPointer(const Pointer& pointer) override {
        pointer_ = pointer;
        stale_ = true;
    }

    // A steady bar: a blinking one would wake an idle program twice a second.
    void SetCaret(const Caret& caret) override {
        caret_ = caret;
        stale_ = true;
    }

    void BoxAnswered(std::string_view text, std::string_view first, std::string_view second, int button) override {
        LogBoxAnswer(text, first, second, button);
    }

private:
    void Ask() {
        SDL_PumpEvents();
        askedMs_ = SDL_GetTicks();
        presentedSinceAsked_ = false;
    }

    // SDL's own wait asks the X server twice a dozen times around each sleep; an
    // idle program wakes often enough for that to be most of what it costs. Once
    // SDL holds all the server sent, and presenting may have read more, nothing
    // new can come but over the connection.
    void WaitOnX(int waitMs) {
        if (presentedSinceAsked_) Ask();
        if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            pollfd connection{session_->xConnection, POLLIN, 0};
            if (poll(&connection, 1, waitMs) == 0) {
                askedMs_ = SDL_GetTicks();  // nothing arrived: the next Poll need not ask
                return;
            }
            Ask();
        }
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) Take(e);
    }

    // Looks at the screen at most once a display frame and presents it when it
    // changed. Comparing with what the window shows means drawing need not announce
    // each change for the window to follow it.
    void Refresh() {
        const std::uint32_t now = SDL_GetTicks();
        if (screen_.size() != kScreenBytes || now - lookedMs_ < kFrameMs) return;
        lookedMs_ = now;
        if (!stale_ && std::memcmp(screen_.data(), shown_.data(), kScreenBytes) == 0) return;
        shown_.assign(screen_.begin(), screen_.end());
        const PointerAt at{pointer_, pointerX_, pointerY_};
        ComposeFrame(screen_, pointerInside_ ? &at : nullptr, frame_);
        DrawCaret(caret_, frame_);
        SDL_UpdateTexture(session_->texture, nullptr, frame_.data(), kScreenWidth * sizeof(std::uint32_t));
        SDL_RenderClear(session_->renderer);
        SDL_RenderCopy(session_->renderer, session_->texture, nullptr, nullptr);
        SDL_RenderPresent(session_->renderer);
        presentedSinceAsked_ = true;
        stale_ = false;
    }

    // The renderer's logical size has already turned window pixels into screen
    // pixels; a captured drag may leave the window, so the point is held on screen.
    void Pen(InputKind kind, int x, int y) {
        Input in{kind};
        in.x = static_cast<std::int16_t>(std::clamp(x, 0, kScreenWidth - 1));
        in.y = static_cast<std::int16_t>(std::clamp(y, 0, kScreenHeight - 1));
        pointerX_ = in.x;
        pointerY_ = in.y;
        pointerInside_ = true;
        stale_ = true;
        pending_.push_back(in);
    }

    void Text(const char* utf8) {
        const auto points = DecodeUtf8(utf8);
        if (!points) return;
        for (char32_t point : *points) {
            const auto code = Windows1252FromCodePoint(point);
            // Characters the code page lacks cannot reach the program; controls come
            // from their key presses.
            if (!code || *code < 32 || *code == 127) continue;
            Input in{InputKind::Key};
            in.key = *code;
            pending_.push_back(in);
        }
    }

    void Take(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: pending_.push_back(Input{InputKind::Quit}); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_LEAVE || e.window.event == SDL_WINDOWEVENT_ENTER)
                    pointerInside_ = e.window.event == SDL_WINDOWEVENT_ENTER;
                // Any change to the window may have lost its picture.
                stale_ = true;
                break;
            case SDL_MOUSEMOTION: Pen(InputKind::PenMove, e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) Pen(InputKind::PenDown, e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Pen(InputKind::PenUp, e.button.x, e.button.y);
                break;
            case SDL_KEYDOWN:
                // The text an Alt press might also produce belongs to the command.
                dropText_ = SuppressesText(e.key.keysym);
                if (auto key = KeyFromSdl(e.key.keysym)) pending_.push_back(*key);
                break;
            case SDL_TEXTINPUT:
                if (!dropText_) Text(e.text.text);
                dropText_ = false;
                break;
            default: break;
        }
    }

    std::shared_ptr<SdlSession> session_;
    std::span<const std::uint8_t> screen_;
    std::vector<std::uint8_t> shown_;  // the screen as the window last showed it
    std::vector<std::uint32_t> frame_;
    std::deque<Input> pending_;        // one SDL event can give several inputs (text)
    Pointer pointer_ = Arrow();
    Caret caret_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    bool pointerInside_ = false;
    bool stale_ = true;                // present even if the screen bytes did not change
    bool dropText_ = false;
    std::uint32_t lookedMs_ = 0;       // when Refresh last looked at the screen
    std::uint32_t askedMs_ = 0;        // when the X server was last asked for events
    bool presentedSinceAsked_ = false;
};

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// STYLINK_SCALE: 0 when unset (fit the desktop), the scale, or nothing when invalid.
std::optional<int> ScaleSetting() {
    const char* text = std::getenv("STYLINK_SCALE");
    if (text == nullptr || *text == '\0') return 0;
    const std::string_view s = text;
    int scale = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), scale);
    if (ec != std::errc{} || end != s.data() + s.size() || scale < 1 || scale > kMaxScale) return std::nullopt;
    return scale;
}

// The largest whole-number scale at which the screen fits the usable desktop.
int FittingScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / kScreenWidth, usable.h / kScreenHeight));
}

std::unique_ptr<Display> Fail(std::string& why, const char* what) {
    const char* detail = SDL_GetError();
    why = std::string("cannot open a window: ") + what + (*detail ? std::string(" (") + detail + ")" : "") +
          "; set STYLINK_DISPLAY=headless to run without one";
    return nullptr;
}

}  // namespace

std::unique_ptr<Display> OpenSdl(std::string& why) {
    StopCountingLeaks();
    const auto scale = ScaleSetting();
    if (!scale) {
        why = "STYLINK_SCALE must be a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" +
              std::getenv("STYLINK_SCALE") + "\"";
        return nullptr;
    }
    // Only the drivers of a display that is there: left to itself SDL would fall back
    // on an invisible window. SDL_VIDEODRIVER, when set, still has the last word.
    std::string drivers;
    if (Set("DISPLAY")) drivers = "x11";
    if (Set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty() && !Set("SDL_VIDEODRIVER")) {
        why = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); set "
              "STYLINK_DISPLAY=headless to run without one";
        return nullptr;
    }
    if (!Set("SDL_VIDEODRIVER")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    // Ctrl-C and kill end the program as they end any other; only the close button
    // asks first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A 1-bit screen scaled by whole numbers needs no graphics driver: SDL draws it
    // itself, and the process is spared the driver's threads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    auto session = std::make_shared<SdlSession>();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(why, "SDL could not reach the display");
    session->started = true;
    const int s = *scale != 0 ? *scale : FittingScale();
    session->window = SDL_CreateWindow("Velumark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * s,
                                       kScreenHeight * s, 0);
    if (session->window == nullptr) return Fail(why, "SDL could not create it");
    session->renderer = SDL_CreateRenderer(session->window, -1, SDL_RENDERER_SOFTWARE);
    if (session->renderer == nullptr) return Fail(why, "SDL could not draw in it");
    SDL_RenderSetLogicalSize(session->renderer, kScreenWidth, kScreenHeight);
    SDL_RenderSetIntegerScale(session->renderer, SDL_TRUE);
    session->texture = SDL_CreateTexture(session->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         kScreenWidth, kScreenHeight);
    if (session->texture == nullptr) return Fail(why, "SDL could not make its picture");
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(session->window, &wm) && wm.subsystem == SDL_SYSWM_X11)
        session->xConnection = ConnectionNumber(wm.info.x11.display);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    dos::AtExit([weak = std::weak_ptr<SdlSession>(session)] {
        if (auto open = weak.lock()) open->Close();
    });
    return std::make_unique<SdlDisplay>(std::move(session));
}

}  // namespace display
