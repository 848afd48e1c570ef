// The SDL keyboard as DOS key values. Printable characters arrive as SDL text input
// and become Windows-1252 character keys; this maps the key presses that type no
// text: Enter, Esc, Backspace and Tab as characters, the function, cursor and
// editing keys and left Alt + letter as PC scan codes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "host/display/display.h"

namespace display {

// The key input one key press gives, or nothing when it gives none of its own.
// Only the left Alt key makes shortcuts: on many layouts the right one (AltGr)
// types characters.
std::optional<Input> KeyFromSdl(const SDL_Keysym& key);

// While left Alt is held, keys are commands and type no text.
bool SuppressesText(const SDL_Keysym& key);

// The BIOS keyboard flags for SDL's modifier state: 0x01 right Shift, 0x02 left
// Shift, 0x04 Ctrl, 0x08 Alt, 0x10 Scroll Lock, 0x20 Num Lock, 0x40 Caps Lock.
std::uint8_t BiosShiftFlags(SDL_Keymod mod);

}  // namespace display
