/*
 * Turns the bytes of a raster font into a Face and answers questions about its glyphs. ReadFnt
 * checks the header before it uses the values in it, then reads the glyphs through ReadGlyph and
 * last the face name; the first failed check ends the read with an error and no partial Face. The
 * checks on the character range are what later lets GlyphFor index the glyphs without a test.
 */
#include "host/stylink/text/fnt.h"

#include <algorithm>

#include "abi/field.h"
#include "host/stylink/errors.h"

namespace fnt {

int Face::MaxWidth() const {
    int widest = 0;
    for (const Glyph& g : glyphs) widest = std::max(widest, g.width);
    return widest;
}

// A face without glyphs counts as fixed pitch: front() is reached only from inside the loop, when
// there is a first glyph.
bool Face::FixedPitch() const {
    return std::all_of(glyphs.begin(), glyphs.end(), [&](const Glyph& g) { return g.width == glyphs.front().width; });
}

// Needs a face whose glyphs cover first..last and whose default lies in that range, as ReadFnt
// ensures. With first 32, last 126 and defaultChar 14, code 200 becomes 46 and yields glyph 14.
const Glyph& Face::GlyphFor(int code) const {
    if (code < first || code > last) code = first + defaultChar;
    return glyphs[static_cast<std::size_t>(code - first)];
}

namespace {

Error Bad(std::string message) { return Error{stylink::kErrBadFont, "bad font: " + std::move(message)}; }

// The text at `offset` up to its NUL, looking no further than `limit` bytes.
std::string TextAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t limit) {
    std::string text;
    for (std::size_t i = offset; i < bytes.size() && i < offset + limit && bytes[i] != 0; ++i)
        text.push_back(static_cast<char>(bytes[i]));
    return text;
}

Result<Glyph> ReadGlyph(std::span<const std::uint8_t> bytes, std::size_t index, int height) {
    Glyph glyph;
    const std::uint8_t* e = EntryAt(bytes.data(), index);
    glyph.width = entry::kWidth.Get(e);
    const std::size_t offset = entry::kOffset.Get(e);
    if (glyph.width > kMaxPixels) return Bad("a glyph is " + std::to_string(glyph.width) + " pixels wide");
    const std::size_t columns = static_cast<std::size_t>(glyph.RowBytes());
    if (offset + columns * height > bytes.size()) return Bad("a glyph's bits lie outside the font");
    glyph.rows.resize(columns * height);
    // The file stores column after column, while Glyph keeps row after row, so the bytes are
    // transposed. A glyph 10 wide and 16 high has 2 columns: the byte for column 1, row 3 moves
    // from offset + 19 to rows[7]. Bits past the width are copied as they are; Font::LayGlyphs
    // masks them.
    for (std::size_t c = 0; c < columns; ++c)
        for (int y = 0; y < height; ++y) glyph.rows[y * columns + c] = bytes[offset + c * height + y];
    return glyph;
}

}  // namespace

Result<Face> ReadFnt(std::span<const std::uint8_t> bytes) {
    // Must come first: the field reads below do no length check of their own.
    if (bytes.size() < kHeaderBytes) return Bad("shorter than its header");
    const std::uint8_t* h = bytes.data();
    if (field::kVersion.Get(h) != kVersion2) return Bad("not a version 2.0 font");
    if (field::kType.Get(h) & 1) return Bad("a vector font");

    Face face;
    face.copyright = TextAt(bytes, field::kCopyright.kOffset, field::kCopyright.kWidth);
    face.points = field::kPoints.Get(h);
    face.vertRes = field::kVertRes.Get(h);
    face.horizRes = field::kHorizRes.Get(h);
    face.ascent = field::kAscent.Get(h);
    face.internalLeading = field::kInternalLeading.Get(h);
    face.externalLeading = field::kExternalLeading.Get(h);
    face.italic = field::kItalic.Get(h) & 1;
    face.underline = field::kUnderline.Get(h) & 1;
    face.strikeOut = field::kStrikeOut.Get(h) & 1;
    face.weight = field::kWeight.Get(h);
    face.charSet = field::kCharSet.Get(h);
    face.pixelHeight = field::kPixHeight.Get(h);
    // Keeps the family nibble and drops the pitch bits; FixedPitch works the pitch out from the
    // glyph widths instead.
    face.family = field::kPitchAndFamily.Get(h) & 0xF0;
    face.avgWidth = field::kAvgWidth.Get(h);
    face.first = field::kFirstChar.Get(h);
    face.last = field::kLastChar.Get(h);
    face.defaultChar = field::kDefaultChar.Get(h);
    face.breakChar = field::kBreakChar.Get(h);

    // Has to precede the glyph loop, where the height sizes each glyph's buffer and bounds check.
    if (face.pixelHeight == 0 || face.pixelHeight > kMaxPixels)
        return Bad("a pixel height of " + std::to_string(face.pixelHeight));
    if (face.first > face.last) return Bad("the first character comes after the last");
    if (face.first + face.defaultChar > face.last) return Bad("the default character lies outside the font");
    if (face.avgWidth > kMaxPixels) return Bad("an average width of " + std::to_string(face.avgWidth));

    // Characters 32 to 126 make 95 glyphs but 96 table entries, so the font needs at least 118 +
    // 384 = 502 bytes. The extra entry must be present, though its contents are not read.
    const std::size_t count = static_cast<std::size_t>(face.last - face.first + 1);
    // The table holds one entry beyond the last character.
    if (kHeaderBytes + (count + 1) * entry::kBytes > bytes.size()) return Bad("the character table is cut short");
    face.glyphs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto glyph = ReadGlyph(bytes, i, face.pixelHeight);
        if (!glyph) return glyph.error();
        face.glyphs.push_back(std::move(*glyph));
    }

    const std::uint32_t nameOffset = field::kFace.Get(h);
    if (nameOffset != 0) {
        // Checked before the search, because an iterator moved past the end would be invalid.
        if (nameOffset >= bytes.size()) return Bad("the face name lies outside the font");
        const auto end = std::find(bytes.begin() + nameOffset, bytes.end(), std::uint8_t{0});
        if (end == bytes.end()) return Bad("the face name has no end");
        face.name.assign(bytes.begin() + nameOffset, end);
    }
    return face;
}

}  // namespace fnt
