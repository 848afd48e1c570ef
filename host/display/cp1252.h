// Typed text reaches the program as Windows-1252 codes; the script and the SDL
// window both hand us UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// The Windows-1252 code of a Unicode code point, or nothing when the code page
// has no such character (most of Unicode, and the C1 controls U+0080..U+009F,
// whose codes Windows-1252 gives to other characters).
std::optional<std::uint8_t> Windows1252FromCodePoint(char32_t codePoint);

// The text a Windows-1252 code stands for, as UTF-8; empty for the five codes the
// code page leaves unused.
std::string Utf8FromWindows1252(std::uint8_t code);

// The code points of UTF-8 text, or nothing when the text is not valid UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text);

}  // namespace display
