#include "host/display/window/sdl_session.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "host/display/display.h"
#include "host/display/foreign_allocations.h"
#include "host/display/screen_fit.h"
#include "host/display/window/window_icon.h"
#include "host/dos/process.h"
#include "host/settings.h"

// Last: it brings in Xlib, whose macros would upset the headers above.
#include <SDL_syswm.h>

namespace display {

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// STYLINK_SCALE: 0 when unset (fit the desktop), the scale, or nothing when invalid.
std::optional<int> ScaleSetting() {
    const auto text = host::settings::Get("STYLINK_SCALE");
    if (!text || text->empty()) return 0;
    const std::string_view s = *text;
    int scale = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), scale);
    if (ec != std::errc{} || end != s.data() + s.size() || scale < 1 || scale > kMaxScale) return std::nullopt;
    return scale;
}

// The largest whole-number scale at which the screen fits the usable desktop.
int FittingScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return FitScreen(usable.w, usable.h, kScreenWidth, kScreenHeight).scale;
}

// The icon the window manager shows for the window.
void SetIcon(SDL_Window* window) {
    auto icon = ReadGrayAlphaPam(WindowIconPam());
    if (!icon) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->argb.data(), icon->width, icon->height, 32,
                                                              icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

std::shared_ptr<SdlSession> Fail(std::string& why, const char* what) {
    const char* detail = SDL_GetError();
    why = std::string("cannot open a window: ") + what + (*detail ? std::string(" (") + detail + ")" : "") +
          "; set STYLINK_DISPLAY=headless to run without one";
    return nullptr;
}

}  // namespace

std::shared_ptr<SdlSession> OpenSdlSession(std::string& why) {
    StopCountingLeaks();
    const auto scale = ScaleSetting();
    if (!scale) {
        why = "STYLINK_SCALE must be a whole number from 1 to " + std::to_string(kMaxScale) + ", not \"" +
              host::settings::Get("STYLINK_SCALE").value_or("") + "\"";
        return nullptr;
    }
    // Only the drivers of a display that is there: left to itself SDL would fall back
    // on an invisible window. SDL_VIDEODRIVER, when set, still has the last word.
    std::string drivers;
    if (Set("DISPLAY")) drivers = "x11";
    if (Set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty() && !Set("SDL_VIDEODRIVER")) {
        why =
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); set "
            "STYLINK_DISPLAY=headless to run without one";
        return nullptr;
    }
    if (!Set("SDL_VIDEODRIVER")) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    // Ctrl-C and kill end the program as they end any other; only the close button
    // asks first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The pen touching the window is a touch even when it is what gives the window
    // the focus. Without this SDL drops a press it reads within 10 ms of the focus
    // arriving, which for a busy program is any press that came with the focus,
    // however long after: the stroke would start with its lift.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A 1-bit screen scaled by whole numbers needs no graphics driver: SDL draws it
    // itself, and the process is spared the driver's threads.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    auto session = std::make_shared<SdlSession>();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(why, "SDL could not reach the display");
    session->started = true;
    // The scale the window starts at; the user may resize it from there.
    const int startScale = *scale != 0 ? *scale : FittingScale();
    session->window = SDL_CreateWindow("Velumark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kScreenWidth * startScale, kScreenHeight * startScale, SDL_WINDOW_RESIZABLE);
    if (session->window == nullptr) return Fail(why, "SDL could not create it");
    SDL_SetWindowMinimumSize(session->window, kScreenWidth, kScreenHeight);
    SetIcon(session->window);
    if (SDL_GetWindowSurface(session->window) == nullptr) return Fail(why, "SDL could not draw in it");
    session->picture = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (session->picture == nullptr) return Fail(why, "SDL could not make its picture");
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (SDL_GetWindowWMInfo(session->window, &wm) && wm.subsystem == SDL_SYSWM_X11)
        session->xConnection = ConnectionNumber(wm.info.x11.display);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    dos::AtExit([weak = std::weak_ptr<SdlSession>(session)] {
        if (auto open = weak.lock()) open->Close();
    });
    return session;
}

}  // namespace display
