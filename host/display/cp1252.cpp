/*
 * Converts characters between Unicode code points, Windows-1252 codes and UTF-8. Typed UTF-8 goes
 * through DecodeUtf8 to code points and from there, one at a time, through
 * Windows1252FromCodePoint; Utf8FromWindows1252 goes the other way. Both single-character
 * functions use kHighControls, one searching it and the other indexing it, so a change to the
 * table keeps them in agreement.
 */
#include "host/display/cp1252.h"

#include <algorithm>
#include <array>

namespace display {

namespace {

// Code points of Windows-1252's 0x80..0x9F; 0 where the code page leaves a code unused.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

std::optional<std::uint8_t> Windows1252FromCodePoint(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<std::uint8_t>(codePoint);
    // Leaves U+0080..U+009F without a code. Since U+0000 was answered above, the search below
    // cannot match a 0 that marks an unused slot.
    if (codePoint <= 0xFF) return std::nullopt;
    const auto it = std::find(kHighControls.begin(), kHighControls.end(), codePoint);
    if (it == kHighControls.end()) return std::nullopt;
    // The position in the table is the offset from 0x80: U+2019 stands at index 18, which gives
    // 0x92.
    return static_cast<std::uint8_t>(0x80 + (it - kHighControls.begin()));
}

std::string Utf8FromWindows1252(std::uint8_t code) {
    const char32_t point = code >= 0x80 && code < 0xA0 ? kHighControls[code - 0x80] : code;
    std::string text;
    // Zero is an unused slot, but also code 0 itself, so that code gives empty text too.
    if (point == 0) return text;
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        // Three bytes are enough, as the table holds no point above 0xFFFF. U+20AC becomes E2 82
        // AC.
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
    return text;
}

// One bad sequence rejects the whole text; empty text gives an empty list, not a failure.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        // Length 0 means a stray continuation byte or an impossible lead. The second test refuses
        // a sequence cut off at the end, which keeps the loop below inside the text.
        if (length == 0 || i + length > text.size()) return std::nullopt;
        // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode are not text.
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        // `kShortest` is indexed by length: C0 80 decodes to 0, below the 0x80 a two-byte form
        // must reach, and is refused.
        if (point < kShortest[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

}  // namespace display
