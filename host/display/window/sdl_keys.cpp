/*
 * Turns one SDL key press into at most one input by trying its cases in a fixed order: left Alt
 * with a letter, the character keys, the scan-code keys, then the keypad's cursor meanings. A
 * press that matches none gives nothing. The modifier flags are translated separately, and no
 * state is kept between calls.
 */
#include "host/display/window/sdl_keys.h"

#include <span>

#include "abi/keys.h"

namespace display {

namespace {

struct KeyCode {
    SDL_Keycode sdl;
    std::uint16_t code;
};

constexpr KeyCode kCharacterKeys[] = {
    {SDLK_RETURN, kKeyEnter},        {SDLK_KP_ENTER, kKeyEnter}, {SDLK_ESCAPE, kKeyEsc},
    {SDLK_BACKSPACE, kKeyBackspace}, {SDLK_TAB, kKeyTab},
};

constexpr KeyCode kScanKeys[] = {
    {SDLK_F1, ScanF(1)},        {SDLK_F2, ScanF(2)},        {SDLK_F3, ScanF(3)},
    {SDLK_F4, ScanF(4)},        {SDLK_F5, ScanF(5)},        {SDLK_F6, ScanF(6)},
    {SDLK_F7, ScanF(7)},        {SDLK_F8, ScanF(8)},        {SDLK_F9, ScanF(9)},
    {SDLK_F10, ScanF(10)},      {SDLK_UP, kScanUp},         {SDLK_DOWN, kScanDown},
    {SDLK_LEFT, kScanLeft},     {SDLK_RIGHT, kScanRight},   {SDLK_HOME, kScanHome},
    {SDLK_END, kScanEnd},       {SDLK_PAGEUP, kScanPageUp}, {SDLK_PAGEDOWN, kScanPageDown},
    {SDLK_DELETE, kScanDelete}, {SDLK_INSERT, kScanInsert},
};

// The keypad's second meaning, when Num Lock is off.
constexpr KeyCode kKeypadScanKeys[] = {
    {SDLK_KP_8, kScanUp},          {SDLK_KP_2, kScanDown},   {SDLK_KP_4, kScanLeft},   {SDLK_KP_6, kScanRight},
    {SDLK_KP_7, kScanHome},        {SDLK_KP_1, kScanEnd},    {SDLK_KP_9, kScanPageUp}, {SDLK_KP_3, kScanPageDown},
    {SDLK_KP_PERIOD, kScanDelete}, {SDLK_KP_0, kScanInsert},
};

std::optional<std::uint16_t> Find(std::span<const KeyCode> table, SDL_Keycode sdl) {
    for (const KeyCode& k : table)
        if (k.sdl == sdl) return k.code;
    return std::nullopt;
}

// The flag tells a scan code from a character, since both travel in the same 16-bit field.
Input Key(std::uint16_t code, bool nonCharacter) {
    Input in{InputKind::Key};
    in.key = code;
    in.nonCharacter = nonCharacter;
    return in;
}

}  // namespace

bool SuppressesText(const SDL_Keysym& key) { return (key.mod & KMOD_LALT) != 0; }

std::optional<Input> KeyFromSdl(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    // SDL's letter keycodes are consecutive, so the subtraction gives 0 for A to 25 for Z: left
    // Alt + C reads entry 2. Left Alt with another key falls through to the tables below.
    if (SuppressesText(key) && sym >= SDLK_a && sym <= SDLK_z) return Key(kLetterScanCodes[sym - SDLK_a], true);
    if (auto code = Find(kCharacterKeys, sym)) return Key(*code, false);
    if (auto code = Find(kScanKeys, sym)) return Key(*code, true);
    // With Num Lock on, the keypad's digits and period give nothing here.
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
    // The Ctrl and Alt masks cover both sides, so either key sets the flag. Left Shift with Caps
    // Lock gives 0x02 | 0x40 = 0x42.
    for (const auto& f : kFlags)
        if (mod & f.sdl) flags |= f.bios;
    return flags;
}

}  // namespace display
