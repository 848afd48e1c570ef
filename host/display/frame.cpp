/*
 * Expands the 1-bit screen memory into 32-bit pixels, lays the pointer and the caret over them,
 * and works out what has to be redrawn. TakeChange tells whether a new frame is due, Compose
 * builds it through ComposeFrame and DrawCaret, and ChangedBox narrows two finished frames to the
 * area that differs. The screen must be expanded first, because the overlays invert pixels already
 * in the output.
 */
#include "host/display/frame.h"

#include <algorithm>
#include <cstring>

namespace display {

namespace {

// Tied to the 16 words in Pointer's arrays and to the shifts by 15 - column.
constexpr int kPointerSize = 16;

}  // namespace

void ComposeFrame(std::span<const std::uint8_t> screen, const PointerAt* at, std::span<std::uint32_t> out) {
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint8_t* row = screen.data() + static_cast<std::size_t>(y) * kScreenBytesPerRow;
        std::uint32_t* pixel = out.data() + static_cast<std::size_t>(y) * kScreenWidth;
        for (int word = 0; word < kScreenBytesPerRow / 2; ++word) {
            // Little-endian words with the leftmost pixel in bit 15.
            const unsigned bits = row[2 * word] | (row[2 * word + 1] << 8);
            // Memory bytes 01 80 form the word 0x8001, which blackens the first and last of its 16
            // pixels.
            for (int bit = 15; bit >= 0; --bit) *pixel++ = (bits >> bit) & 1 ? kFrameBlack : kFrameWhite;
        }
    }
    if (at == nullptr) return;
    const Pointer& p = at->pointer;
    for (int row = 0; row < kPointerSize; ++row) {
        // Moves the hot spot onto the pen point: with the pen at y 0 and hotY 3, rows 0 to 2 land
        // at -3 to -1 and are skipped.
        const int y = at->y - p.hotY + row;
        if (y < 0 || y >= kScreenHeight) continue;
        for (int column = 0; column < kPointerSize; ++column) {
            const int x = at->x - p.hotX + column;
            if (x < 0 || x >= kScreenWidth) continue;
            const bool masked = (p.mask[row] >> (15 - column)) & 1;
            const bool inked = (p.image[row] >> (15 - column)) & 1;
            std::uint32_t& pixel = out[static_cast<std::size_t>(y) * kScreenWidth + x];
            if (masked)
                pixel = inked ? kFrameBlack : kFrameWhite;
            else if (inked)
                pixel = pixel == kFrameBlack ? kFrameWhite : kFrameBlack;
        }
    }
}

void DrawCaret(const Caret& caret, std::span<std::uint32_t> out) {
    if (!caret.shown || caret.x < 0 || caret.x >= kScreenWidth) return;
    // Clamping both ends cuts the bar to the screen: y -4 with height 12 inverts rows 0 to 7. A
    // height of 0 draws nothing.
    for (int y = std::max(caret.y, 0); y < std::min(caret.y + caret.height, kScreenHeight); ++y) {
        std::uint32_t& pixel = out[static_cast<std::size_t>(y) * kScreenWidth + caret.x];
        pixel = pixel == kFrameBlack ? kFrameWhite : kFrameBlack;
    }
}

FrameBox ChangedBox(std::span<const std::uint32_t> now, std::span<const std::uint32_t> before) {
    int top = kScreenHeight, bottom = -1, left = kScreenWidth, right = -1;
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint32_t* a = now.data() + static_cast<std::size_t>(y) * kScreenWidth;
        const std::uint32_t* b = before.data() + static_cast<std::size_t>(y) * kScreenWidth;
        // Besides saving time, skipping equal rows guarantees that the two searches below meet a
        // differing pixel and stop inside the row.
        if (std::memcmp(a, b, kScreenWidth * sizeof *a) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        int first = 0, last = kScreenWidth - 1;
        while (a[first] == b[first]) ++first;
        while (a[last] == b[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    // `bottom` is still -1 when no row differed. Otherwise both edges are inclusive, hence the +
    // 1: left 10 and right 25 make a width of 16.
    if (bottom < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Compares screen bytes alone, so whoever changes `pointer` or `caret` directly must set `stale`
// to have it presented.
bool ShownScreen::TakeChange(std::span<const std::uint8_t> screen) {
    if (!stale && std::equal(screen.begin(), screen.end(), shown.begin(), shown.end())) return false;
    shown.assign(screen.begin(), screen.end());
    stale = false;
    return true;
}

// Sets `stale` because a moved pointer leaves the screen bytes as they were.
void ShownScreen::PenAt(int x, int y) {
    pointerX = x;
    pointerY = y;
    pointerInside = true;
    stale = true;
}

// Leaves `stale` and `shown` alone, so it can be repeated. The caret comes last and inverts the
// pointer's pixels where they overlap.
void ShownScreen::Compose(std::span<const std::uint8_t> screen, std::span<std::uint32_t> out) const {
    const PointerAt at{pointer, pointerX, pointerY};
    ComposeFrame(screen, pointerInside ? &at : nullptr, out);
    DrawCaret(caret, out);
}

}  // namespace display
