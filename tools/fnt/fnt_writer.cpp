#include "tools/fnt/fnt_writer.h"

#include "abi/bytes.h"
#include "host/stylink/errors.h"

namespace fnt {

namespace {

Error Refuse(std::string message) {
    return Error{stylink::kErrInvalidData, "cannot write font: " + std::move(message)};
}

Status Check(const Face& face) {
    if (face.first < 0 || face.last > 255 || face.first > face.last) return Refuse("characters outside 0..255");
    if (face.glyphs.size() != static_cast<std::size_t>(face.last - face.first + 1))
        return Refuse("not one glyph per character");
    if (face.pixelHeight < 1 || face.pixelHeight > kMaxPixels) return Refuse("pixel height outside 1..255");
    if (face.defaultChar < 0 || face.first + face.defaultChar > face.last)
        return Refuse("default character outside the font");
    if (face.breakChar < 0 || face.breakChar > 255) return Refuse("break character outside 0..255");
    if (face.copyright.size() >= kCopyrightBytes) return Refuse("copyright longer than 59 characters");
    if (face.name.find('\0') != std::string::npos) return Refuse("a NUL in the face name");
    for (const Glyph& g : face.glyphs) {
        if (g.width < 0 || g.width > kMaxPixels) return Refuse("glyph width outside 0..255");
        if (g.rows.size() != static_cast<std::size_t>(g.RowBytes() * face.pixelHeight))
            return Refuse("glyph rows do not match its width and the pixel height");
    }
    return Success();
}

}  // namespace

Result<std::vector<std::uint8_t>> WriteFnt(const Face& face) {
    if (auto checked = Check(face); !checked) return checked.error();

    const std::size_t count = face.glyphs.size();
    const std::size_t bitsOffset = kHeaderBytes + (count + 1) * kEntryBytes;
    std::size_t bitsBytes = 0;
    int widthBytes = 0;
    for (const Glyph& g : face.glyphs) {
        bitsBytes += static_cast<std::size_t>(g.RowBytes()) * face.pixelHeight;
        widthBytes += g.RowBytes();
    }
    const std::size_t nameOffset = bitsOffset + bitsBytes;
    const std::size_t size = nameOffset + (face.name.empty() ? 0 : face.name.size() + 1);
    if (size > 0xFFFF) return Refuse("larger than 64 KiB");

    std::vector<std::uint8_t> out(size, 0);
    std::uint8_t* h = out.data();
    dos::Poke16(h, field::kVersion, kVersion2);
    dos::Poke32(h, field::kSize, static_cast<std::uint32_t>(size));
    std::copy(face.copyright.begin(), face.copyright.end(), out.begin() + field::kCopyright);
    dos::Poke16(h, field::kPoints, static_cast<std::uint16_t>(face.points));
    dos::Poke16(h, field::kVertRes, static_cast<std::uint16_t>(face.vertRes));
    dos::Poke16(h, field::kHorizRes, static_cast<std::uint16_t>(face.horizRes));
    dos::Poke16(h, field::kAscent, static_cast<std::uint16_t>(face.ascent));
    dos::Poke16(h, field::kInternalLeading, static_cast<std::uint16_t>(face.internalLeading));
    dos::Poke16(h, field::kExternalLeading, static_cast<std::uint16_t>(face.externalLeading));
    h[field::kItalic] = face.italic;
    h[field::kUnderline] = face.underline;
    h[field::kStrikeOut] = face.strikeOut;
    dos::Poke16(h, field::kWeight, static_cast<std::uint16_t>(face.weight));
    h[field::kCharSet] = static_cast<std::uint8_t>(face.charSet);
    const bool fixed = face.FixedPitch();
    dos::Poke16(h, field::kPixWidth, static_cast<std::uint16_t>(fixed ? face.glyphs.front().width : 0));
    dos::Poke16(h, field::kPixHeight, static_cast<std::uint16_t>(face.pixelHeight));
    h[field::kPitchAndFamily] = static_cast<std::uint8_t>((face.family & 0xF0) | (fixed ? 0 : 1));
    dos::Poke16(h, field::kAvgWidth, static_cast<std::uint16_t>(face.avgWidth));
    dos::Poke16(h, field::kMaxWidth, static_cast<std::uint16_t>(face.MaxWidth()));
    h[field::kFirstChar] = static_cast<std::uint8_t>(face.first);
    h[field::kLastChar] = static_cast<std::uint8_t>(face.last);
    h[field::kDefaultChar] = static_cast<std::uint8_t>(face.defaultChar);
    h[field::kBreakChar] = static_cast<std::uint8_t>(face.breakChar);
    // Rows of the whole font laid side by side, rounded to a word, as Windows keeps it.
    dos::Poke16(h, field::kWidthBytes, static_cast<std::uint16_t>((widthBytes + 1) & ~1));
    dos::Poke32(h, field::kFace, face.name.empty() ? 0 : static_cast<std::uint32_t>(nameOffset));
    dos::Poke32(h, field::kBitsOffset, static_cast<std::uint32_t>(bitsOffset));

    std::size_t at = bitsOffset;
    for (std::size_t i = 0; i < count; ++i) {
        const Glyph& g = face.glyphs[i];
        dos::Poke16(h, kHeaderBytes + i * kEntryBytes, static_cast<std::uint16_t>(g.width));
        dos::Poke16(h, kHeaderBytes + i * kEntryBytes + 2, static_cast<std::uint16_t>(at));
        const std::size_t columns = static_cast<std::size_t>(g.RowBytes());
        for (std::size_t c = 0; c < columns; ++c)
            for (int y = 0; y < face.pixelHeight; ++y) out[at++] = g.rows[y * columns + c];
    }
    // The extra entry marks where the bits end.
    dos::Poke16(h, kHeaderBytes + count * kEntryBytes + 2, static_cast<std::uint16_t>(at));
    std::copy(face.name.begin(), face.name.end(), out.begin() + static_cast<std::ptrdiff_t>(nameOffset));
    return out;
}

}  // namespace fnt
