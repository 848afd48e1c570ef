#include "host/display/window/sdl.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

#include "host/display/box_log.h"
#include "host/display/cp1252.h"
#include "host/display/frame.h"
#include "host/display/screen_fit.h"
#include "host/display/window/sdl_keys.h"
#include "host/display/window/sdl_session.h"
#include "host/display/window/window_title.h"
#include "host/display/window/x11_clipboard.h"

namespace display {

namespace {

constexpr std::uint32_t kFrameMs = 16;
// Around the screen, in a window larger than it: the gray the desk's pattern of
// alternate black and white pixels looks from afar.
constexpr Uint8 kDeskGray = 0xBC;
constexpr std::size_t kScreenPixels = std::size_t{kScreenWidth} * kScreenHeight;

// The pointer until the platform sets one: an arrow, black outline on white.
Pointer Arrow() {
    constexpr const char* kRows[] = {
        "X",         "XX",         "X.X",         "X..X",    "X...X",    "X....X",   "X.....X",   "X......X",
        "X.......X", "X........X", "X.....XXXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X", "      XX",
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
    explicit SdlDisplay(std::shared_ptr<SdlSession> session) : session_(std::move(session)) {
        SDL_SetSurfaceBlendMode(session_->picture, SDL_BLENDMODE_NONE);
        view_.pointer = Arrow();
        // The first screen is shown at the first look, not a display frame after
        // the window opened.
        lookedMs_ = SDL_GetTicks() - kFrameMs;
        int width = 0, height = 0;
        SDL_GetWindowSize(session_->window, &width, &height);
        placement_ = FitScreen(width, height, kScreenWidth, kScreenHeight);
        clipboard_ = X11Clipboard::Open(session_->window);
    }

    void Attach(std::span<const std::uint8_t> screen) override {
        screen_ = screen;
        view_.stale = true;
    }
    void ScreenChanged() override { view_.stale = true; }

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
        if (view_.stale) waitMs = std::min<int>(waitMs, kFrameMs - std::min(kFrameMs, SDL_GetTicks() - lookedMs_));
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
        view_.pointer = pointer;
        view_.stale = true;
    }

    // A steady bar: a blinking one would wake an idle program twice a second.
    void SetCaret(const Caret& caret) override {
        view_.caret = caret;
        view_.stale = true;
    }

    void BoxAnswered(std::string_view text, std::string_view first, std::string_view second, int button) override {
        LogBoxAnswer(text, first, second, button);
    }

    void SetTitle(std::string_view strip) override {
        std::string title = WindowTitle(strip);
        if (title == title_) return;
        title_ = std::move(title);
        SDL_SetWindowTitle(session_->window, title_.c_str());
    }

    Clipboard DesktopClipboard() override { return clipboard_ ? clipboard_->State() : Clipboard::None; }
    void OfferClipboardPicture(std::vector<std::uint8_t> png, std::vector<std::uint8_t> pbm) override {
        if (clipboard_) clipboard_->Offer(std::move(png), std::move(pbm));
    }
    std::vector<std::uint8_t> TakeDesktopPicture() override {
        return clipboard_ ? clipboard_->Take() : std::vector<std::uint8_t>{};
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
    // changed.
    void Refresh() {
        const std::uint32_t now = SDL_GetTicks();
        if (screen_.size() != kScreenBytes || now - lookedMs_ < kFrameMs) return;
        lookedMs_ = now;
        if (view_.TakeChange(screen_)) Present();
    }

    // Draws into the window, scaled, only the part of the picture that changed
    // since the window last got it: the whole of it, on the desk's gray, once the
    // window may have lost it or its size changed.
    void Present() {
        SDL_Surface* target = SDL_GetWindowSurface(session_->window);
        if (target == nullptr) return;
        if (const auto fit = FitScreen(target->w, target->h, kScreenWidth, kScreenHeight); fit != placement_) {
            placement_ = fit;
            redrawAll_ = true;
        }
        const std::span<std::uint32_t> picture(static_cast<std::uint32_t*>(session_->picture->pixels), kScreenPixels);
        FrameBox box{0, 0, kScreenWidth, kScreenHeight};
        if (redrawAll_) {
            // All of it goes: composed straight into the picture the window takes.
            view_.Compose(screen_, picture);
        } else {
            // Only what changed: composed apart and compared with what the picture holds.
            frame_.resize(kScreenPixels);
            view_.Compose(screen_, frame_);
            box = ChangedBox(frame_, picture);
            if (box.width == 0) return;
            for (int y = box.y; y < box.y + box.height; ++y) {
                const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(box.x);
                std::memcpy(&picture[at], &frame_[at], static_cast<std::size_t>(box.width) * sizeof(std::uint32_t));
            }
        }
        SDL_Rect from{box.x, box.y, box.width, box.height};
        const int s = placement_.scale;
        SDL_Rect to{placement_.x + box.x * s, placement_.y + box.y * s, box.width * s, box.height * s};
        // The desk shows only where the screen leaves room for it; filling what the
        // screen covers would cost the first frame a pass over the whole window.
        const bool deskShows = placement_.x > 0 || placement_.y > 0 || placement_.x + kScreenWidth * s < target->w ||
                               placement_.y + kScreenHeight * s < target->h;
        if (redrawAll_ && deskShows)
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, kDeskGray, kDeskGray, kDeskGray));
        // The picture already holds the box: a failed blit must not hide the change.
        if (SDL_BlitScaled(session_->picture, &from, target, &to) != 0) {
            redrawAll_ = true;
            return;
        }
        if (redrawAll_)
            SDL_UpdateWindowSurface(session_->window);
        else
            SDL_UpdateWindowSurfaceRects(session_->window, &to, 1);
        redrawAll_ = false;
        presentedSinceAsked_ = true;
    }

    // Window pixels to screen pixels, through the scale and place the screen is
    // drawn at; the desk around it and a captured drag that leaves the window give
    // the nearest pixel on the screen.
    void Pen(InputKind kind, int x, int y) {
        Input in{kind};
        const ScreenPoint at = ScreenPointAt(placement_, x, y, kScreenWidth, kScreenHeight);
        in.x = static_cast<std::int16_t>(at.x);
        in.y = static_cast<std::int16_t>(at.y);
        view_.PenAt(in.x, in.y);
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

    void ToggleFullScreen() {
        const bool full = (SDL_GetWindowFlags(session_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(session_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        view_.stale = true;
        redrawAll_ = true;
    }

    void Take(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: pending_.push_back(Input{InputKind::Quit}); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_LEAVE || e.window.event == SDL_WINDOWEVENT_ENTER)
                    view_.pointerInside = e.window.event == SDL_WINDOWEVENT_ENTER;
                // The pen maps through the new size at once, before the next frame.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    placement_ = FitScreen(e.window.data1, e.window.data2, kScreenWidth, kScreenHeight);
                // Any change to the window may have lost its picture.
                view_.stale = true;
                redrawAll_ = true;
                break;
            case SDL_MOUSEMOTION: Pen(InputKind::PenMove, e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) Pen(InputKind::PenDown, e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) Pen(InputKind::PenUp, e.button.x, e.button.y);
                break;
            case SDL_KEYDOWN:
                // F11 is the window's own: full screen and back.
                if (e.key.keysym.sym == SDLK_F11) {
                    if (e.key.repeat == 0) ToggleFullScreen();
                    break;
                }
                // The text an Alt press might also produce belongs to the command.
                dropText_ = SuppressesText(e.key.keysym);
                if (auto key = KeyFromSdl(e.key.keysym)) pending_.push_back(*key);
                break;
            case SDL_TEXTINPUT:
                if (!dropText_) Text(e.text.text);
                dropText_ = false;
                break;
            case SDL_SYSWMEVENT:
                if (clipboard_) clipboard_->Handle(e);
                break;
            default: break;
        }
    }

    std::shared_ptr<SdlSession> session_;
    std::unique_ptr<X11Clipboard> clipboard_;  // on X only
    std::span<const std::uint8_t> screen_;
    std::vector<std::uint32_t> frame_;  // a look's picture when only what changed is presented
    std::deque<Input> pending_;         // one SDL event can give several inputs (text)
    ScreenPlacement placement_;         // where the screen lies in the window
    std::string title_;                 // the window manager's title, once the program named it
    ShownScreen view_;                  // what is drawn over the screen, and what was last shown of it
    bool redrawAll_ = true;             // the window may not hold the picture it was given
    bool dropText_ = false;
    std::uint32_t lookedMs_ = 0;  // when Refresh last looked at the screen
    std::uint32_t askedMs_ = 0;   // when the X server was last asked for events
    bool presentedSinceAsked_ = false;
};

}  // namespace

std::unique_ptr<Display> OpenSdl(std::string& why) {
    auto session = OpenSdlSession(why);
    if (!session) return nullptr;
    return std::make_unique<SdlDisplay>(std::move(session));
}

}  // namespace display
