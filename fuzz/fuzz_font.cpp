// The font reader on hostile bytes, as LoadFont and SetFont meet them: the reader
// must either refuse them or give a face that everything the text operations do
// with a font (the glyph strip, every character's width and box, the cursor
// conversion) can use without reading or writing outside it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/stylink/text/fnt.h"
#include "host/stylink/text/font.h"
#include "host/stylink/text/pointer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto face = fnt::ReadFnt(std::span<const std::uint8_t>(data, size));
    if (!face) return 0;
    (void)stylink::CursorPointer(*face);
    const stylink::Font font(std::move(*face));
    int sum = 0;
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        const stylink::gfx::Box box = font.GlyphBox(c);
        if (box.x < 0 || box.x + box.width > font.strip().width || box.height != font.Height()) __builtin_trap();
        sum += font.Width(c);
    }
    const std::uint8_t all[] = {0, 65, 127, 128, 255};
    if (font.Width(all) < 0 || sum < 0) __builtin_trap();
    return 0;
}
