// Rectangle arithmetic on the program's Rects (x, y, width, height).
#include "host/stylink/graphics/ops.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/optable.h"

namespace stylink {

namespace {

using gfx::Box;

void SetRect(Platform&, void* rect, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
    gfx::WriteRect(rect, {x, y, width, height});
}

void CopyRect(Platform&, const void* source, void* destination) {
    if (const auto box = gfx::ReadRect(source)) gfx::WriteRect(destination, *box);
}

// Moves every side in by `amount` pixels; a negative amount grows the Rect.
void InsetRect(Platform&, void* rect, std::int16_t amount) {
    if (const auto b = gfx::ReadRect(rect))
        gfx::WriteRect(rect, {b->x + amount, b->y + amount, b->width - 2 * amount, b->height - 2 * amount});
}

void OffsetRect(Platform&, void* rect, std::int16_t dx, std::int16_t dy) {
    if (const auto b = gfx::ReadRect(rect)) gfx::WriteRect(rect, b->Moved(dx, dy));
}

std::uint16_t PointInRect(Platform&, std::int16_t x, std::int16_t y, const void* rect) {
    const auto b = gfx::ReadRect(rect);
    return b && b->Contains(x, y) ? 1 : 0;
}

}  // namespace

void RegisterRectOps(OpTable& t) {
    t.Add<op::SetRect>(SetRect);
    t.Add<op::CopyRect>(CopyRect);
    t.Add<op::InsetRect>(InsetRect);
    t.Add<op::OffsetRect>(OffsetRect);
    t.Add<op::PointInRect>(PointInRect);
}

}  // namespace stylink
