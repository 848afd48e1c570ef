/*
 * Turns a font held in memory into the bytes of a version 2 raster font file. Check first refuses
 * a face that the format cannot hold; WriteFnt then adds up the sizes, allocates one zero-filled
 * buffer and fills in the header, the table of widths and offsets, the glyph bits and the face
 * name, in that order. The writing loops index without checks of their own, so they depend on
 * Check having run and on the totals of the first pass. Nothing is kept between calls.
 */
#include "tools/fnt/fnt_writer.h"

#include "abi/field.h"
#include "host/stylink/errors.h"

namespace fnt {

namespace {

Error Refuse(std::string message) {
    return Error{stylink::kErrInvalidData, "cannot write font: " + std::move(message)};
}

Status Check(const Face& face) {
    // With first <= last the range holds at least one character, so once the next check passes
    // there is a first glyph for WriteFnt to read. Characters 32 to 126 need 95 glyphs.
    if (face.first < 0 || face.last > 255 || face.first > face.last) return Refuse("characters outside 0..255");
    if (face.glyphs.size() != static_cast<std::size_t>(face.last - face.first + 1))
        return Refuse("not one glyph per character");
    if (face.pixelHeight < 1 || face.pixelHeight > kMaxPixels) return Refuse("pixel height outside 1..255");
    // The default character is stored relative to the first: in a font from 32 to 126, 94 means
    // character 126 and 95 is refused.
    if (face.defaultChar < 0 || face.first + face.defaultChar > face.last)
        return Refuse("default character outside the font");
    if (face.breakChar < 0 || face.breakChar > 255) return Refuse("break character outside 0..255");
    // The >= leaves at least one zero byte of the field free to end the text.
    if (face.copyright.size() >= kCopyrightBytes) return Refuse("copyright longer than 59 characters");
    if (face.name.find('\0') != std::string::npos) return Refuse("a NUL in the face name");
    for (const Glyph& g : face.glyphs) {
        if (g.width < 0 || g.width > kMaxPixels) return Refuse("glyph width outside 0..255");
        // The copy loop in WriteFnt reads rows by computed index and relies on this exact size: 2
        // bytes a row and 12 rows make 24.
        if (g.rows.size() != static_cast<std::size_t>(g.RowBytes() * face.pixelHeight))
            return Refuse("glyph rows do not match its width and the pixel height");
    }
    return Success();
}

}  // namespace

Result<std::vector<std::uint8_t>> WriteFnt(const Face& face) {
    if (auto checked = Check(face); !checked) return checked.error();

    const std::size_t count = face.glyphs.size();
    // One table entry more than there are glyphs, for the end mark: 95 glyphs take 96 entries.
    const std::size_t bitsOffset = kHeaderBytes + (count + 1) * entry::kBytes;
    std::size_t bitsBytes = 0;
    int widthBytes = 0;
    for (const Glyph& g : face.glyphs) {
        bitsBytes += static_cast<std::size_t>(g.RowBytes()) * face.pixelHeight;
        widthBytes += g.RowBytes();
    }
    const std::size_t nameOffset = bitsOffset + bitsBytes;
    // The extra byte is the name's closing NUL. An empty name takes no space at all, and its
    // header field is then 0.
    const std::size_t size = nameOffset + (face.name.empty() ? 0 : face.name.size() + 1);
    // This also makes the 16-bit casts of the offsets below lossless, since none of them can
    // exceed the file size.
    if (size > 0xFFFF) return Refuse("larger than 64 KiB");

    std::vector<std::uint8_t> out(size, 0);
    std::uint8_t* h = out.data();
    field::kVersion.Set(h, kVersion2);
    field::kSize.Set(h, static_cast<std::uint32_t>(size));
    std::copy(face.copyright.begin(), face.copyright.end(), field::kCopyright.At(h));
    field::kPoints.Set(h, static_cast<std::uint16_t>(face.points));
    field::kVertRes.Set(h, static_cast<std::uint16_t>(face.vertRes));
    field::kHorizRes.Set(h, static_cast<std::uint16_t>(face.horizRes));
    field::kAscent.Set(h, static_cast<std::uint16_t>(face.ascent));
    field::kInternalLeading.Set(h, static_cast<std::uint16_t>(face.internalLeading));
    field::kExternalLeading.Set(h, static_cast<std::uint16_t>(face.externalLeading));
    field::kItalic.Set(h, face.italic);
    field::kUnderline.Set(h, face.underline);
    field::kStrikeOut.Set(h, face.strikeOut);
    field::kWeight.Set(h, static_cast<std::uint16_t>(face.weight));
    field::kCharSet.Set(h, static_cast<std::uint8_t>(face.charSet));
    const bool fixed = face.FixedPitch();
    field::kPixWidth.Set(h, static_cast<std::uint16_t>(fixed ? face.glyphs.front().width : 0));
    field::kPixHeight.Set(h, static_cast<std::uint16_t>(face.pixelHeight));
    // The family sits in the high four bits; the lowest bit is set for variable pitch, so family
    // 0x20 with differing widths gives 0x21.
    field::kPitchAndFamily.Set(h, static_cast<std::uint8_t>((face.family & 0xF0) | (fixed ? 0 : 1)));
    field::kAvgWidth.Set(h, static_cast<std::uint16_t>(face.avgWidth));
    field::kMaxWidth.Set(h, static_cast<std::uint16_t>(face.MaxWidth()));
    field::kFirstChar.Set(h, static_cast<std::uint8_t>(face.first));
    field::kLastChar.Set(h, static_cast<std::uint8_t>(face.last));
    field::kDefaultChar.Set(h, static_cast<std::uint8_t>(face.defaultChar));
    field::kBreakChar.Set(h, static_cast<std::uint8_t>(face.breakChar));
    // Rows of the whole font laid side by side, rounded to a word, as Windows keeps it.
    field::kWidthBytes.Set(h, static_cast<std::uint16_t>((widthBytes + 1) & ~1));
    field::kFace.Set(h, face.name.empty() ? 0 : static_cast<std::uint32_t>(nameOffset));
    field::kBitsOffset.Set(h, static_cast<std::uint32_t>(bitsOffset));

    // Runs through the bits as they are written. It starts at the file offset of the bits, so the
    // table's offsets count from the start of the file.
    std::size_t at = bitsOffset;
    for (std::size_t i = 0; i < count; ++i) {
        const Glyph& g = face.glyphs[i];
        entry::kWidth.Set(EntryAt(h, i), static_cast<std::uint16_t>(g.width));
        entry::kOffset.Set(EntryAt(h, i), static_cast<std::uint16_t>(at));
        const std::size_t columns = static_cast<std::size_t>(g.RowBytes());
        // The face keeps its glyphs row by row, the file wants them by byte column, each from top
        // to bottom. With 2 bytes a row and 3 rows, the source indexes go 0, 2, 4, then 1, 3, 5.
        for (std::size_t c = 0; c < columns; ++c)
            for (int y = 0; y < face.pixelHeight; ++y) out[at++] = g.rows[y * columns + c];
    }
    // The extra entry marks where the bits end.
    entry::kOffset.Set(EntryAt(h, count), static_cast<std::uint16_t>(at));
    // The bits have ended exactly at nameOffset. Only the characters are copied; the byte after
    // them is still zero.
    std::copy(face.name.begin(), face.name.end(), out.begin() + static_cast<std::ptrdiff_t>(nameOffset));
    return out;
}

}  // namespace fnt
