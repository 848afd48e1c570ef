// Fonts as the text operations use them. The program names a font by a far
// pointer to its FNT bytes (a resource from LoadResource, a file from LoadFont);
// the platform reads and checks those bytes once, keeps what it read, and from
// then on draws from its own copy, so later changes to the far memory can never
// make it read outside the font. New bytes at the same address (memory freed and
// used again, a resource file opened anew) are noticed and read afresh.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "host/stylink/graphics/draw.h"
#include "host/stylink/text/fnt.h"

namespace stylink {

// A checked font with its glyphs laid side by side in one strip of pixel memory,
// the format the drawing routine copies from. The strip is laid when text is
// first drawn in the font: many fonts are read only to be measured or checked.
class Font {
public:
    explicit Font(fnt::Face face);

    const fnt::Face& face() const { return face_; }
    int Height() const { return face_.pixelHeight; }
    // Line spacing: the glyph cell and the leading the font asks for below it.
    int LineHeight() const { return face_.pixelHeight + face_.externalLeading; }
    // Codes outside the font measure and draw as its default character.
    int Width(std::uint8_t code) const { return face_.GlyphFor(code).width; }
    int Width(std::span<const std::uint8_t> text) const;
    const gfx::BitmapView& strip() const;
    // Where the glyph of `code` lies in the strip.
    gfx::Box GlyphBox(std::uint8_t code) const;

private:
    void LayGlyphs() const;

    fnt::Face face_;
    std::vector<int> left_;  // strip x of each character, first..last
    // Laid by the first strip(); view_.bits is null until then.
    mutable std::vector<std::uint8_t> bits_;
    mutable gfx::BitmapView view_;
};

// The bytes a far pointer may name as a font: from the pointer to the end of the
// far-memory block it starts, or to the end of far memory when it starts none.
// Empty for a pointer outside far memory.
std::span<const std::uint8_t> FarFontBytes(const void* pointer);

// A 2.0 font's character table holds 16-bit offsets: no sound font needs more.
inline constexpr std::size_t kMaxFontBytes = 0x10000;

// Fonts by the address of their bytes, each read once while its bytes stay the same.
class FontCache {
public:
    // The font `bytes` hold (at most their first kMaxFontBytes), or nullptr when
    // they are no sound font; the answer is kept, so a bad font is not read again.
    const Font* Find(std::span<const std::uint8_t> bytes);
    // The font at a far pointer, or nullptr (also for null).
    const Font* FindFar(const void* pointer);

private:
    struct Entry {
        std::vector<std::uint8_t> bytes;  // as they were read
        std::unique_ptr<const Font> font;
    };
    std::map<const void*, Entry> fonts_;
};

}  // namespace stylink
