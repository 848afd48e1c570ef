/*
 * Sends a printer stream to the decoder of its language and guesses that language from the first
 * ESC sequence.
 */
#include "tools/prn/decode.h"

namespace prn {

Decoded Decode(Language language, std::span<const std::uint8_t> stream) {
    return language == Language::LaserJet ? DecodeLaserJet(stream) : DecodeEpson(stream);
}

Language GuessLanguage(std::span<const std::uint8_t> stream) {
    for (std::size_t i = 0; i + 1 < stream.size(); ++i) {
        if (stream[i] != 0x1b) continue;
        const std::uint8_t next = stream[i + 1];
        if (next == '&' || next == 'E') return Language::LaserJet;
        // Both languages use ESC *, so the third byte decides: 'r' means LaserJet, a mode number
        // such as 4 means Epson.
        if (next == '*')
            return i + 2 < stream.size() && stream[i + 2] >= '`' && stream[i + 2] <= '~' ? Language::LaserJet
                                                                                         : Language::Epson;
        return Language::Epson;
    }
    return Language::Epson;
}

}  // namespace prn
