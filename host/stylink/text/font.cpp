/*
 * Prepares checked fonts for drawing and remembers them by address. A far pointer becomes a span
 * in FarFontBytes, and FontCache compares that span with the bytes it last read there. Only when
 * they differ does it parse them again and build a new Font, whose constructor paints the glyphs
 * into one strip.
 */
#include "host/stylink/text/font.h"

#include <algorithm>
#include <numeric>

#include "host/dos/machine.h"
#include "host/dos/memory.h"

namespace stylink {

Font::Font(fnt::Face face) : face_(std::move(face)) {
    int width = 0;
    for (const fnt::Glyph& g : face_.glyphs) {
        // Each glyph starts where the one before ended: widths 6, 4 and 8 give 0, 6 and 10, and a
        // strip 18 wide.
        left_.push_back(width);
        width += g.width;
    }
    view_.width = width;
    view_.height = face_.pixelHeight;
    view_.rowBytes = gfx::BitmapView::RowBytesFor(width);
    bits_.assign(static_cast<std::size_t>(view_.rowBytes) * view_.height, 0);
    // The view points into bits_, which must not be resized from here on.
    view_.bits = bits_.data();
    // Pixel memory rows are 16-bit little-endian words with the leftmost pixel in bit 15.
    for (std::size_t i = 0; i < face_.glyphs.size(); ++i) {
        const fnt::Glyph& g = face_.glyphs[i];
        for (int y = 0; y < face_.pixelHeight; ++y)
            for (int x = 0; x < g.width; ++x) {
                if (!g.Black(x, y)) continue;
                const int sx = left_[i] + x;
                // The left half of each word is its second byte. Pixel 20 is the fifth of word 1,
                // so it sets 0x08 in byte 3.
                bits_[static_cast<std::size_t>(y * view_.rowBytes + (sx / 16) * 2 + (sx % 16 < 8 ? 1 : 0))] |=
                    static_cast<std::uint8_t>(0x80 >> (sx % 8));
            }
    }
}

int Font::Width(std::span<const std::uint8_t> text) const {
    return std::accumulate(text.begin(), text.end(), 0, [this](int sum, std::uint8_t c) { return sum + Width(c); });
}

gfx::Box Font::GlyphBox(std::uint8_t code) const {
    // Falls back just as GlyphFor does, so the box is as wide as Width reports.
    const int index = (code < face_.first || code > face_.last ? face_.first + face_.defaultChar : code) - face_.first;
    return {left_[static_cast<std::size_t>(index)], 0, face_.glyphs[static_cast<std::size_t>(index)].width,
            face_.pixelHeight};
}

std::span<const std::uint8_t> FarFontBytes(const void* pointer) {
    if (pointer == nullptr || !dos::IsFarMemory(pointer)) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(pointer);
    const dos::Arena& arena = dos::Current().Memory();
    const dos::Segment segment = dos::SegmentOf(pointer);
    if (segment != 0 && arena.IsBlock(segment)) return {bytes, arena.BlockBytes(segment)};
    return {bytes, static_cast<std::size_t>(arena.Base() + dos::kArenaBytes - bytes)};
}

const Font* FontCache::Find(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    bytes = bytes.first(std::min(bytes.size(), kMaxFontBytes));
    Entry& entry = fonts_[bytes.data()];
    // A new entry has no bytes, so it always differs and gets read; a span of another length
    // differs too.
    if (!std::equal(bytes.begin(), bytes.end(), entry.bytes.begin(), entry.bytes.end())) {
        entry.bytes.assign(bytes.begin(), bytes.end());
        auto face = fnt::ReadFnt(bytes);
        // Replacing the font destroys the old one, so a pointer from an earlier Find holds only
        // until the bytes at its address are found changed.
        entry.font = face ? std::make_unique<const Font>(std::move(*face)) : nullptr;
    }
    return entry.font.get();
}

const Font* FontCache::FindFar(const void* pointer) { return Find(FarFontBytes(pointer)); }

}  // namespace stylink
