// velumark-prn's readers on hostile streams: whatever the bytes, both languages
// read them to pages and warnings without reading outside the stream, and every
// page they give is written whole: its header and every row at the page's width.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tools/prn/decode.h"
#include "tools/prn/pbm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);
    for (auto language : {prn::Language::LaserJet, prn::Language::Epson}) {
        const auto decoded = prn::Decode(language, stream);
        for (const auto& page : decoded.pages) {
            if (static_cast<long long>(page.width()) * page.height() > prn::kMaxPageDots) continue;
            const auto pbm = prn::PbmOf(page);
            const auto header = "P4\n" + std::to_string(page.width()) + " " + std::to_string(page.height()) + "\n";
            const auto rows =
                static_cast<std::size_t>((page.width() + 7) / 8) * static_cast<std::size_t>(page.height());
            if (pbm.size() != header.size() + rows) __builtin_trap();
        }
    }
    (void)prn::GuessLanguage(stream);
    return 0;
}
