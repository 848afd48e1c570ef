/*
 * Decodes a PAM picture held in memory: the text header is split into named fields, the fields are
 * checked, and the gray and alpha byte pairs after it are packed into 32-bit pixels. Any check
 * that fails gives nothing rather than a partial picture.
 */
#include "host/display/window/window_icon.h"

#include <charconv>
#include <map>
#include <string>
#include <string_view>

namespace display {

std::optional<IconPicture> ReadGrayAlphaPam(std::span<const std::uint8_t> pam) {
    const std::string_view text(reinterpret_cast<const char*>(pam.data()), pam.size());
    constexpr std::string_view kEnd = "ENDHDR\n";
    const auto end = text.find(kEnd);
    if (!text.starts_with("P7\n") || end == std::string_view::npos) return std::nullopt;
    std::map<std::string, std::string, std::less<>> fields;
    // Starts past the three bytes of "P7\n". The newline search cannot fail, because the end
    // marker itself contains one.
    for (std::size_t at = 3; at < end;) {
        const auto line = text.substr(at, text.find('\n', at) - at);
        at += line.size() + 1;
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        fields[std::string(line.substr(0, space))] = std::string(line.substr(space + 1));
    }
    // A missing or malformed number reads as 0, which the checks below refuse for every field read
    // this way.
    const auto number = [&](std::string_view name) {
        int value = 0;
        const auto found = fields.find(name);
        if (found == fields.end()) return 0;
        const std::string& s = found->second;
        const auto [stop, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        return ec == std::errc{} && stop == s.data() + s.size() ? value : 0;
    };
    IconPicture icon{number("WIDTH"), number("HEIGHT"), {}};
    if (icon.width <= 0 || icon.height <= 0 || icon.width > 1024 || icon.height > 1024 || number("DEPTH") != 2 ||
        number("MAXVAL") != 255 || fields["TUPLTYPE"] != "GRAYSCALE_ALPHA")
        return std::nullopt;
    const auto pixels = pam.subspan(end + kEnd.size());
    const std::size_t count = static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height);
    // Two bytes per pixel, exactly: 48 x 48 needs 4608, and trailing bytes are refused too.
    if (pixels.size() != 2 * count) return std::nullopt;
    icon.argb.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t gray = pixels[2 * i], alpha = pixels[2 * i + 1];
        // Gray fills all three colour channels: gray 0x80 with alpha 0xFF gives 0xFF808080.
        icon.argb.push_back(alpha << 24 | gray << 16 | gray << 8 | gray);
    }
    return icon;
}

}  // namespace display
