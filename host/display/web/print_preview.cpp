// The page's print preview: the printer stream the program wrote to its file,
// decoded as velumark-prn decodes it, its last page as a binary PBM picture for
// the page to show as an image the browser prints.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/settings.h"
#include "tools/prn/decode.h"
#include "tools/prn/pbm.h"

// The PBM of the last page of the stream in the printer's file (STYLINK_LPT1),
// behind its length as 4 little-endian bytes, in malloc'd memory the page frees;
// null when the file cannot be read or holds no page. The page calls it while
// the program waits, so it takes no argument it would have to place in memory.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* VelumarkPreview() {
    const auto path = host::settings::Get("STYLINK_LPT1");
    if (!path || path->empty()) return nullptr;
    std::ifstream in(*path, std::ios::binary);
    const std::vector<std::uint8_t> stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in) return nullptr;
    const prn::Decoded decoded = prn::Decode(prn::GuessLanguage(stream), stream);
    if (decoded.pages.empty()) return nullptr;
    const prn::Page& page = decoded.pages.back();
    if (static_cast<long long>(page.width()) * page.height() > prn::kMaxPageDots) return nullptr;
    const std::string pbm = prn::PbmOf(page);
    auto* out = static_cast<std::uint8_t*>(std::malloc(pbm.size() + 4));
    if (out == nullptr) return nullptr;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(pbm.size() >> (8 * i));
    std::memcpy(out + 4, pbm.data(), pbm.size());
    return out;
}
