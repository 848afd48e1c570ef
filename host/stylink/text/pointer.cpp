// Pointer shapes and SetPointerShape.
#include "host/stylink/text/pointer.h"

#include <array>
#include <string_view>

#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
#include "host/stylink/text/ops.h"

namespace stylink {

namespace {

constexpr int kSize = 16;

// Rows of a 16-pixel-wide glyph as words, leftmost pixel in bit 15.
std::array<std::uint16_t, kSize> Rows(const fnt::Glyph& glyph) {
    std::array<std::uint16_t, kSize> rows{};
    for (int y = 0; y < kSize; ++y)
        rows[y] = static_cast<std::uint16_t>(glyph.rows[y * 2] << 8 | glyph.rows[y * 2 + 1]);
    return rows;
}

// Shows `shape` (a cursor resource, or null for the platform's arrow) and returns
// the shape shown before. A shape that is no cursor changes nothing.
const void* SetPointerShape(Platform& p, const void* shape) {
    const void* previous = p.text.pointerShape;
    std::optional<display::Pointer> pointer = DefaultPointer();
    if (shape != nullptr) {
        const Font* cursor = p.text.fonts.FindFar(shape);
        pointer = cursor ? CursorPointer(cursor->face()) : std::nullopt;
    }
    if (pointer) {
        p.text.pointerShape = shape;
        p.display.SetPointer(*pointer);
    }
    return previous;
}

}  // namespace

std::optional<display::Pointer> CursorPointer(const fnt::Face& cursor) {
    if (cursor.first != 0 || cursor.last != 1 || cursor.pixelHeight != kSize) return std::nullopt;
    for (const fnt::Glyph& g : cursor.glyphs)
        if (g.width != kSize) return std::nullopt;
    if (cursor.internalLeading >= kSize || cursor.externalLeading >= kSize) return std::nullopt;
    return display::Pointer{Rows(cursor.glyphs[0]), Rows(cursor.glyphs[1]), cursor.internalLeading,
                            cursor.externalLeading};
}

display::Pointer DefaultPointer() {
    // An arrow up and to the left, black with a white border, hot spot at its tip.
    constexpr std::array<std::string_view, kSize> kArrow{
        "X...............", "XX..............", "X-X.............", "X--X............",
        "X---X...........", "X----X..........", "X-----X.........", "X------X........",
        "X-------X.......", "X----XXXXX......", "X-X--X..........", "XX.X--X.........",
        "X..X--X.........", "....X--X........", "....X--X........", ".....XX.........",
    };
    display::Pointer arrow;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const auto bit = static_cast<std::uint16_t>(0x8000 >> x);
            if (kArrow[y][x] != '.') arrow.mask[y] |= bit;
            if (kArrow[y][x] == 'X') arrow.image[y] |= bit;
        }
    return arrow;
}

void RegisterPointerOps(OpTable& t) { t.Add<op::SetPointerShape>(SetPointerShape); }

}  // namespace stylink
