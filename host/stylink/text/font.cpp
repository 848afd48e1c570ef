#include "host/stylink/text/font.h"

#include <algorithm>
#include <numeric>

#include "host/dos/machine.h"
#include "host/dos/memory.h"

namespace stylink {

Font::Font(fnt::Face face) : face_(std::move(face)) {
    int width = 0;
    for (const fnt::Glyph& g : face_.glyphs) {
        left_.push_back(width);
        width += g.width;
    }
    view_.width = width;
    view_.height = face_.pixelHeight;
    view_.rowBytes = gfx::BitmapView::RowBytesFor(width);
}

const gfx::BitmapView& Font::strip() const {
    if (view_.bits == nullptr) LayGlyphs();
    return view_;
}

void Font::LayGlyphs() const {
    bits_.assign(static_cast<std::size_t>(view_.rowBytes) * view_.height, 0);
    view_.bits = bits_.data();
    // Pixel memory rows are 16-bit little-endian words with the leftmost pixel in
    // bit 15: byte k of a row counted from the left is stored at k ^ 1. A glyph's
    // row is laid in a byte at a time, shifted to where its pixels go, with the
    // bits past its width cleared (a font may leave them set).
    const auto place = [this](std::size_t row, int x, std::uint8_t eight) {
        const int shift = x % 8;
        const auto left = static_cast<std::size_t>(x / 8);
        bits_[row + (left ^ 1)] |= static_cast<std::uint8_t>(eight >> shift);
        // What spills into the next byte is pixels of the glyph, so inside the row.
        if (const auto spill = static_cast<std::uint8_t>(eight << (8 - shift)); shift != 0 && spill != 0)
            bits_[row + ((left + 1) ^ 1)] |= spill;
    };
    for (std::size_t i = 0; i < face_.glyphs.size(); ++i) {
        const fnt::Glyph& g = face_.glyphs[i];
        const int columns = g.RowBytes();
        for (int y = 0; y < face_.pixelHeight; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(view_.rowBytes);
            const std::uint8_t* from = g.rows.data() + static_cast<std::size_t>(y * columns);
            for (int c = 0; c < columns; ++c) {
                const int pixels = std::min(8, g.width - c * 8);
                const auto kept = static_cast<std::uint8_t>(0xFF << (8 - pixels));
                if (const std::uint8_t eight = from[c] & kept; eight != 0) place(row, left_[i] + c * 8, eight);
            }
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
