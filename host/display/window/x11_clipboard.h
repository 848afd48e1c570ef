// The desktop's clipboard on X: the CLIPBOARD selection, which the window owns
// while it serves the program's picture (TARGETS, image/png and
// image/x-portable-bitmap, in INCR pieces when large) and which it asks another
// owner for at Paste. SDL2 carries only text on its clipboard, so this speaks X
// itself, on SDL's connection, through a small window of its own that SDL leaves
// alone: SDL passes it the X events it reads (SDL_SYSWMEVENT), and a request
// waits for its answer on the connection, for a bounded time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/display/display.h"

namespace display {

class X11Clipboard {
public:
    // Nothing when the window is not on X or the clipboard's window cannot be made.
    static std::unique_ptr<X11Clipboard> Open(SDL_Window* window);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the selection and serves these files until another program takes it.
    void Offer(std::vector<std::uint8_t> png, std::vector<std::uint8_t> pbm);
    // Quiet while the window holds the selection, nobody does, or its owner
    // offers no picture (or does not answer in time); PictureOffered else.
    Display::Clipboard State();
    // The owner's picture as a PNG file, else as a PBM file; empty when it offers
    // neither, gives up, or does not answer in time.
    std::vector<std::uint8_t> Take();
    // An X event SDL read (SDL_SYSWMEVENT): requests for the picture, the loss of
    // the selection, and the steps of large transfers.
    void Handle(const SDL_Event& event);

    struct Connection;

private:
    explicit X11Clipboard(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x_;
};

}  // namespace display
