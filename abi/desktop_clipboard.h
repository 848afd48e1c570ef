// What the desktop's clipboard holds, as the platform's DesktopClipboard answers:
// the program offers its Cut and Copy there too, and Paste takes a picture another
// program put there since.
#pragma once

#include <cstdint>

enum DesktopClipboardState : std::uint8_t {
    // No desktop clipboard: a run without a window.
    kNoDesktopClipboard = 0,
    // A clipboard holding nothing newer than the program's own last offer, or
    // nothing that is a picture.
    kDesktopClipboardQuiet = 1,
    // A picture (PNG or PBM) another program put there after the last offer.
    kDesktopPictureOffered = 2,
};
