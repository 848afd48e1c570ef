// Windows raster font files, version 2.0: the fonts and cursors of the resource
// file and the .fnt files the platform loads. The layout lives here once; the
// platform reads it with ReadFnt and the font tools (tools/fnt) write it.
//
// A file is the 118-byte header (fields below, little-endian), a character table
// of 4-byte entries (u16 width in pixels, u16 offset of the glyph's bits from the
// start of the file) for every character from the first to the last plus one extra
// entry, the glyph bits, and the NUL-terminated face name. A glyph is stored as
// successive byte columns, 8 pixels wide each, every column one byte per pixel row
// from the top, bit 7 leftmost, 1 = black.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "abi/field.h"
#include "host/result.h"

namespace fnt {

inline constexpr std::uint16_t kVersion2 = 0x0200;
inline constexpr std::size_t kHeaderBytes = 118;
inline constexpr std::size_t kCopyrightBytes = 60;  // NUL-terminated

// The header's fields.
namespace field {
struct Record {
    static constexpr std::size_t kBytes = kHeaderBytes;
};
template <class T, std::size_t Offset>
using Field = layout::Field<Record, T, Offset>;

inline constexpr Field<std::uint16_t, 0> kVersion{};
inline constexpr Field<std::uint32_t, 2> kSize{};  // the whole file
inline constexpr Field<std::array<std::uint8_t, kCopyrightBytes>, 6> kCopyright{};
inline constexpr Field<std::uint16_t, 66> kType{};  // bit 0 set = vector font
inline constexpr Field<std::uint16_t, 68> kPoints{};
inline constexpr Field<std::uint16_t, 70> kVertRes{};
inline constexpr Field<std::uint16_t, 72> kHorizRes{};
inline constexpr Field<std::uint16_t, 74> kAscent{};
inline constexpr Field<std::uint16_t, 76> kInternalLeading{};  // a cursor's hot-spot x
inline constexpr Field<std::uint16_t, 78> kExternalLeading{};  // a cursor's hot-spot y
inline constexpr Field<std::uint8_t, 80> kItalic{};
inline constexpr Field<std::uint8_t, 81> kUnderline{};
inline constexpr Field<std::uint8_t, 82> kStrikeOut{};
inline constexpr Field<std::uint16_t, 83> kWeight{};
inline constexpr Field<std::uint8_t, 85> kCharSet{};
inline constexpr Field<std::uint16_t, 86> kPixWidth{};  // 0 for a proportional font
inline constexpr Field<std::uint16_t, 88> kPixHeight{};
inline constexpr Field<std::uint8_t, 90> kPitchAndFamily{};  // bit 0 variable pitch, high nibble family
inline constexpr Field<std::uint16_t, 91> kAvgWidth{};
inline constexpr Field<std::uint16_t, 93> kMaxWidth{};
inline constexpr Field<std::uint8_t, 95> kFirstChar{};
inline constexpr Field<std::uint8_t, 96> kLastChar{};
inline constexpr Field<std::uint8_t, 97> kDefaultChar{};  // counted from the first character
inline constexpr Field<std::uint8_t, 98> kBreakChar{};    // counted from the first character
inline constexpr Field<std::uint16_t, 99> kWidthBytes{};
inline constexpr Field<std::uint32_t, 101> kDevice{};
inline constexpr Field<std::uint32_t, 105> kFace{};  // 0 = no face name
inline constexpr Field<std::uint32_t, 109> kBitsPointer{};
inline constexpr Field<std::uint32_t, 113> kBitsOffset{};
inline constexpr Field<std::uint8_t, 117> kReserved{};
}  // namespace field

// An entry of the character table.
namespace entry {
inline constexpr std::size_t kBytes = 4;
struct Record {
    static constexpr std::size_t kBytes = entry::kBytes;
};
inline constexpr layout::Field<Record, std::uint16_t, 0> kWidth{};   // in pixels
inline constexpr layout::Field<Record, std::uint16_t, 2> kOffset{};  // of the glyph's bits, from the start of the file
}  // namespace entry

// Entry `i` of the character table.
inline const std::uint8_t* EntryAt(const std::uint8_t* font, std::size_t i) {
    return font + kHeaderBytes + i * entry::kBytes;
}
inline std::uint8_t* EntryAt(std::uint8_t* font, std::size_t i) { return font + kHeaderBytes + i * entry::kBytes; }

// The largest glyph width and pixel height the platform accepts: glyphs are drawn
// cell by cell, and nothing sensible on a 640 x 400 screen is larger.
inline constexpr int kMaxPixels = 255;

struct Glyph {
    int width = 0;
    // The face's pixelHeight rows of RowBytes() bytes each, bit 7 leftmost, 1 = black.
    std::vector<std::uint8_t> rows;

    int RowBytes() const { return (width + 7) / 8; }
    bool Black(int x, int y) const {
        return (rows[static_cast<std::size_t>(y) * RowBytes() + x / 8] >> (7 - x % 8)) & 1;
    }
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// A font as its fields and glyphs. Width fields that follow from the glyphs
// (maximum width, pixel width, pitch, width bytes) are not kept: the writer
// derives them.
struct Face {
    std::string name;       // empty: no face name (face-name offset 0)
    std::string copyright;  // at most 59 characters
    int points = 0;
    int vertRes = 96;
    int horizRes = 96;
    int ascent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int weight = 400;
    int charSet = 0;
    int pixelHeight = 0;
    int family = 0;  // the high nibble of pitch-and-family: 0x10 roman, 0x20 swiss, 0x30 modern ...
    int avgWidth = 0;
    int first = 0;
    int last = 0;
    int defaultChar = 0;        // counted from `first`, as the file stores it
    int breakChar = 0;          // counted from `first`
    std::vector<Glyph> glyphs;  // first..last

    int MaxWidth() const;
    bool FixedPitch() const;  // every glyph as wide as the first
    // The glyph of `code`; codes outside first..last get the default character's.
    const Glyph& GlyphFor(int code) const;

    friend bool operator==(const Face&, const Face&) = default;
};

// Reads and checks a whole font. `bytes` is all that may be read: the size field
// is not trusted. Fails with kErrBadFont when anything the platform would use lies
// outside the bytes or makes no sense: a short header, another version, a vector
// font, a pixel height of 0 or over kMaxPixels, the first character after the
// last, a glyph wider than kMaxPixels or with bits outside, a default character
// outside the range, a face name without its NUL.
Result<Face> ReadFnt(std::span<const std::uint8_t> bytes);

}  // namespace fnt
