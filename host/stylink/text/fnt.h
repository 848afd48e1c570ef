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

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/result.h"

namespace fnt {

inline constexpr std::uint16_t kVersion2 = 0x0200;
inline constexpr std::size_t kHeaderBytes = 118;
inline constexpr std::size_t kCopyrightBytes = 60;
inline constexpr std::size_t kEntryBytes = 4;

// Byte offsets of the header fields.
namespace field {
inline constexpr std::size_t kVersion = 0;           // u16
inline constexpr std::size_t kSize = 2;              // u32, the whole file
inline constexpr std::size_t kCopyright = 6;         // 60 bytes, NUL-terminated
inline constexpr std::size_t kType = 66;             // u16, bit 0 set = vector font
inline constexpr std::size_t kPoints = 68;           // u16
inline constexpr std::size_t kVertRes = 70;          // u16
inline constexpr std::size_t kHorizRes = 72;         // u16
inline constexpr std::size_t kAscent = 74;           // u16
inline constexpr std::size_t kInternalLeading = 76;  // u16; a cursor's hot-spot x
inline constexpr std::size_t kExternalLeading = 78;  // u16; a cursor's hot-spot y
inline constexpr std::size_t kItalic = 80;           // u8
inline constexpr std::size_t kUnderline = 81;        // u8
inline constexpr std::size_t kStrikeOut = 82;        // u8
inline constexpr std::size_t kWeight = 83;           // u16
inline constexpr std::size_t kCharSet = 85;          // u8
inline constexpr std::size_t kPixWidth = 86;         // u16, 0 for a proportional font
inline constexpr std::size_t kPixHeight = 88;        // u16
inline constexpr std::size_t kPitchAndFamily = 90;   // u8: bit 0 variable pitch, high nibble family
inline constexpr std::size_t kAvgWidth = 91;         // u16
inline constexpr std::size_t kMaxWidth = 93;         // u16
inline constexpr std::size_t kFirstChar = 95;        // u8
inline constexpr std::size_t kLastChar = 96;         // u8
inline constexpr std::size_t kDefaultChar = 97;      // u8, counted from the first character
inline constexpr std::size_t kBreakChar = 98;        // u8, counted from the first character
inline constexpr std::size_t kWidthBytes = 99;       // u16
inline constexpr std::size_t kDevice = 101;          // u32
inline constexpr std::size_t kFace = 105;            // u32, 0 = no face name
inline constexpr std::size_t kBitsPointer = 109;     // u32
inline constexpr std::size_t kBitsOffset = 113;      // u32
inline constexpr std::size_t kReserved = 117;        // u8
}  // namespace field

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
