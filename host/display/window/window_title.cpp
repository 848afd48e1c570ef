/*
 * Splits the title strip at its first ": ", cuts the folders off the file, and joins the two parts
 * in reverse order, converting each to UTF-8 only after the cutting.
 */
#include "host/display/window/window_title.h"

#include <cstdint>

#include "host/display/cp1252.h"

namespace display {

namespace {

std::string Utf8(std::string_view text) {
    std::string out;
    for (char c : text) out += Utf8FromWindows1252(static_cast<std::uint8_t>(c));
    return out;
}

}  // namespace

std::string WindowTitle(std::string_view strip) {
    const auto colon = strip.find(": ");
    if (colon == std::string_view::npos) return Utf8(strip);
    const std::string_view program = strip.substr(0, colon);
    std::string_view file = strip.substr(colon + 2);
    // The colon also ends a bare drive prefix: "C:CAT.PCX" gives "CAT.PCX".
    if (const auto folder = file.find_last_of("\\/:"); folder != std::string_view::npos) file = file.substr(folder + 1);
    return Utf8(file) + " - " + Utf8(program);
}

}  // namespace display
