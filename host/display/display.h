// The display backend: the small contract between the pen platform and the machine
// it shows itself on. The platform owns the screen memory and tells the backend when
// it changed; the backend presents it, reports pen and keys, keeps the clock and
// draws the pointer over what it presents (never into screen memory).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace display {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 400;
inline constexpr int kScreenBytesPerRow = kScreenWidth / 8;
// The largest whole-number scale STYLINK_SCALE may give the window.
inline constexpr int kMaxScale = 8;

enum class InputKind : std::uint8_t { PenDown, PenMove, PenUp, Key, Quit };

// One piece of raw input. Pen inputs carry the screen point; a key carries a
// Windows-1252 character code, or a PC scan code with `nonCharacter` set; Quit is
// the window's close button.
struct Input {
    InputKind kind;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t key = 0;
    bool nonCharacter = false;
};

// A 16 x 16 pointer: where `mask` is set the picture covers the screen (black where
// `image` is set, white elsewhere); where it is clear, set `image` bits invert it.
struct Pointer {
    std::array<std::uint16_t, 16> image{};
    std::array<std::uint16_t, 16> mask{};
    int hotX = 0;
    int hotY = 0;
    friend bool operator==(const Pointer&, const Pointer&) = default;
};

// The text caret: a bar one pixel wide and `height` high with its top at (x, y),
// inverting what it lies on. Like the pointer it is drawn over what is presented,
// never into screen memory, so no picture can ever keep it.
struct Caret {
    bool shown = false;
    int x = 0;
    int y = 0;
    int height = 0;
    friend bool operator==(const Caret&, const Caret&) = default;
};

class Display {
public:
    virtual ~Display() = default;

    // The screen memory: kScreenHeight rows of 16-bit little-endian words, leftmost
    // pixel in bit 15, 1 = black. It stays valid for the backend's lifetime.
    virtual void Attach(std::span<const std::uint8_t> screen) = 0;
    // The screen memory changed; the backend presents it when it next may.
    virtual void ScreenChanged() = 0;
    // The next raw input, or nothing. Never waits.
    virtual std::optional<Input> Poll() = 0;
    // The same, asked by a program that glances at input between device calls (a
    // print job, `bytesSent` bytes into the ports so far). A window has no reason
    // to treat it differently; a script holds its lines back unless told.
    virtual std::optional<Input> PollBetweenDeviceCalls(std::uint64_t /*bytesSent*/) { return Poll(); }
    // The program has nothing to do: the backend may wait up to `maxMs` for input.
    virtual void Idle(int maxMs) = 0;
    virtual std::uint32_t NowMs() = 0;
    // The BIOS keyboard shift flags (bit 0 right Shift, bit 1 left Shift, ...).
    virtual std::uint8_t ShiftFlags() = 0;
    virtual void SetPointer(const Pointer& pointer) = 0;
    // Shows, moves or hides the caret; a backend with a window may let it blink.
    // Without a window there is nothing to draw it on.
    virtual void SetCaret(const Caret&) {}
    // The text of the program's title strip changed to `strip` ("Velumark:
    // C:\PICS\CAT.PCX", Windows-1252); a window names itself after it. Without a
    // window there is nothing to name.
    virtual void SetTitle(std::string_view /*strip*/) {}
    // The desktop's clipboard, where the backend has a desktop: what it holds now
    // (asking may wait a moment for the program that holds it), the program's
    // picture to serve there until another program puts something else there, as
    // a PNG file and a PBM file, and the file of the picture it offers (PNG, else
    // PBM), empty when there is none. Without a window there is no clipboard.
    enum class Clipboard : std::uint8_t { None, Quiet, PictureOffered };
    virtual Clipboard DesktopClipboard() { return Clipboard::None; }
    virtual void OfferClipboardPicture(std::vector<std::uint8_t> /*png*/, std::vector<std::uint8_t> /*pbm*/) {}
    virtual std::vector<std::uint8_t> TakeDesktopPicture() { return {}; }
    // Whether the picture has changes no save holds; while it has, `pcx` is the
    // file a Save would write now when a newer one is at hand (the recovery copy
    // just taken), else empty. A page asks before it is closed and offers the
    // picture for download; without a page nobody asks.
    virtual void UnsavedChanges(bool /*unsaved*/, std::span<const std::uint8_t> /*pcx*/) {}
    // A message box was answered with button `button` (1 or 2).
    virtual void BoxAnswered(std::string_view text, std::string_view first, std::string_view second, int button) = 0;
};

// The backend STYLINK_DISPLAY names ("sdl" or "headless"; sdl by default when a
// display exists), recording the session into the file STYLINK_RECORD names, if
// any. On failure, `why` says what went wrong in one line.
std::unique_ptr<Display> OpenDisplay(std::string& why);

}  // namespace display
