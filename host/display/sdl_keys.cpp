/*
 * Turns an SDL key press into the program's key input, and SDL's modifier state into a byte of
 * shift flags. KeyFromSdl tries its tables in turn, and the table that matches also decides
 * whether the code counts as a character or a scan code. A press that gives nothing here may still
 * reach the program as SDL text input, which the window drops when SuppressesText held for the
 * last press.
 */
#include "host/display/sdl_keys.h"

#include <span>

namespace display {

namespace {

// PC scan codes of the letters A..Z.
constexpr std::uint8_t kLetterScanCodes[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                             0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                             0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

struct KeyCode {
    SDL_Keycode sdl;
    std::uint16_t code;
};

// Text input discards codes below 32, so these must come from the press itself.
constexpr KeyCode kCharacterKeys[] = {
    {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},
};

constexpr KeyCode kScanKeys[] = {
    {SDLK_F1, 0x3B},     {SDLK_F2, 0x3C},       {SDLK_F3, 0x3D},   {SDLK_F4, 0x3E},    {SDLK_F5, 0x3F},
    {SDLK_F6, 0x40},     {SDLK_F7, 0x41},       {SDLK_F8, 0x42},   {SDLK_F9, 0x43},    {SDLK_F10, 0x44},
    {SDLK_UP, 0x48},     {SDLK_DOWN, 0x50},     {SDLK_LEFT, 0x4B}, {SDLK_RIGHT, 0x4D}, {SDLK_HOME, 0x47},
    {SDLK_END, 0x4F},    {SDLK_PAGEUP, 0x49},   {SDLK_PAGEDOWN, 0x51}, {SDLK_DELETE, 0x53},
    {SDLK_INSERT, 0x52},
};

// The keypad's second meaning, when Num Lock is off.
constexpr KeyCode kKeypadScanKeys[] = {
    {SDLK_KP_8, 0x48}, {SDLK_KP_2, 0x50}, {SDLK_KP_4, 0x4B}, {SDLK_KP_6, 0x4D}, {SDLK_KP_7, 0x47},
    {SDLK_KP_1, 0x4F}, {SDLK_KP_9, 0x49}, {SDLK_KP_3, 0x51}, {SDLK_KP_PERIOD, 0x53}, {SDLK_KP_0, 0x52},
};

std::optional<std::uint16_t> Find(std::span<const KeyCode> table, SDL_Keycode sdl) {
    for (const KeyCode& k : table)
        if (k.sdl == sdl) return k.code;
    return std::nullopt;
}

Input Key(std::uint16_t code, bool nonCharacter) {
    Input in{InputKind::Key};
    in.key = code;
    in.nonCharacter = nonCharacter;
    return in;
}

}  // namespace

// Left Alt only: on many layouts the right one is AltGr, which types characters.
bool SuppressesText(const SDL_Keysym& key) { return (key.mod & KMOD_LALT) != 0; }

std::optional<Input> KeyFromSdl(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    // SDL's letter keycodes are consecutive, so SDLK_c gives index 2, scan code 0x2E.
    if (SuppressesText(key) && sym >= SDLK_a && sym <= SDLK_z) return Key(kLetterScanCodes[sym - SDLK_a], true);
    if (auto code = Find(kCharacterKeys, sym)) return Key(*code, false);
    if (auto code = Find(kScanKeys, sym)) return Key(*code, true);
    // With Num Lock on, keypad digits are left to text input; returning a scan code too would
    // enter them twice.
    if ((key.mod & KMOD_NUM) == 0)
        if (auto code = Find(kKeypadScanKeys, sym)) return Key(*code, true);
    return std::nullopt;
}

std::uint8_t BiosShiftFlags(SDL_Keymod mod) {
    constexpr struct {
        int sdl;
        std::uint8_t bios;
    } kFlags[] = {{KMOD_RSHIFT, 0x01}, {KMOD_LSHIFT, 0x02}, {KMOD_CTRL, 0x04}, {KMOD_ALT, 0x08},
                  {KMOD_SCROLL, 0x10}, {KMOD_NUM, 0x20},    {KMOD_CAPS, 0x40}};
    std::uint8_t flags = 0;
    // Either Ctrl or either Alt sets its bit, as those SDL masks cover both sides; left Shift with
    // Num Lock gives 0x22.
    for (const auto& f : kFlags)
        if (mod & f.sdl) flags |= f.bios;
    return flags;
}

}  // namespace display
