// The SDL objects behind the window, and opening them: the video driver of the
// display that is there, the window titled "Velumark" at its scale, and the
// picture it shows, which the backend draws into the window's own surface.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace display {

// The SDL objects. They are closed once: by the backend's destructor, or by
// dos::Exit, which ends the process without running destructors.
struct SdlSession {
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { Close(); }
    void Close() {
        if (picture) SDL_FreeSurface(picture);
        if (window) SDL_DestroyWindow(window);
        if (started) SDL_Quit();
        picture = nullptr;
        window = nullptr;
        started = false;
        xConnection = -1;
    }

    bool started = false;
    int xConnection = -1;  // the X server's socket, when the window is on X
    SDL_Window* window = nullptr;
    // kScreenWidth x kScreenHeight, ARGB8888: the screen with the pointer and the
    // caret, copied into the window where it changed.
    SDL_Surface* picture = nullptr;
};

// Starts SDL and opens the window, at the largest whole-number scale that fits the
// usable desktop or at STYLINK_SCALE. Fails with one line in `why` when there is no
// display, SDL cannot reach it or the window cannot be made. The session closes by
// dos::Exit too.
std::shared_ptr<SdlSession> OpenSdlSession(std::string& why);

}  // namespace display
