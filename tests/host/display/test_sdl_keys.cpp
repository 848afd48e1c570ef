// The key presses that type no text, as the SDL window maps them: which modifier
// makes an Alt shortcut, and what the keypad means with Num Lock off.
#include <gtest/gtest.h>

#include "host/display/window/sdl_keys.h"

namespace {

SDL_Keysym Press(SDL_Keycode sym, int mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = static_cast<Uint16>(mod);
    return key;
}

TEST(SdlKeys, WhatAPressGives) {
    const struct {
        const char* what;
        SDL_Keysym key;
        bool gives;
        std::uint16_t code;
        bool nonCharacter;
    } cases[] = {
        {"left Alt + S", Press(SDLK_s, KMOD_LALT), true, 0x1F, true},
        {"left Alt + X with Shift", Press(SDLK_x, KMOD_LALT | KMOD_LSHIFT), true, 0x2D, true},
        // On many layouts right Alt is AltGr and types the character instead.
        {"right Alt + Q", Press(SDLK_q, KMOD_RALT), false, 0, false},
        {"a plain letter comes as text", Press(SDLK_a), false, 0, false},
        {"keypad Enter", Press(SDLK_KP_ENTER), true, 13, false},
        {"keypad 8, Num Lock off", Press(SDLK_KP_8), true, 0x48, true},
        {"keypad period, Num Lock off", Press(SDLK_KP_PERIOD), true, 0x53, true},
        {"keypad 8, Num Lock on: the digit comes as text", Press(SDLK_KP_8, KMOD_NUM), false, 0, false},
        {"Insert", Press(SDLK_INSERT), true, 0x52, true},
        {"F11 has no key value", Press(SDLK_F11), false, 0, false},
        {"Ctrl + C types nothing", Press(SDLK_c, KMOD_LCTRL), false, 0, false},
    };
    for (const auto& c : cases) {
        const auto in = display::KeyFromSdl(c.key);
        ASSERT_EQ(in.has_value(), c.gives) << c.what;
        if (!in) continue;
        EXPECT_EQ(in->kind, display::InputKind::Key) << c.what;
        EXPECT_EQ(in->key, c.code) << c.what;
        EXPECT_EQ(in->nonCharacter, c.nonCharacter) << c.what;
    }
    EXPECT_TRUE(display::SuppressesText(Press(SDLK_1, KMOD_LALT)));
    EXPECT_FALSE(display::SuppressesText(Press(SDLK_q, KMOD_RALT)));
}

}  // namespace
