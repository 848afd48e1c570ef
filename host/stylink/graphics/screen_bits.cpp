// Saved screen areas: a copy of screen pixels in a block of far memory, put back
// once. The handle is the block's segment; RestoreScreenBits frees it, so a handle
// restores exactly once and is then no longer valid. The block begins with the
// header below; the pixels start one paragraph in.
#include "abi/field.h"
#include "host/dos/machine.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/graphics/draw.h"
#include "host/stylink/graphics/ops.h"
#include "host/stylink/graphics/port_record.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

namespace saved_header {
struct Header {
    static constexpr std::size_t kBytes = dos::kParagraph;
};
inline constexpr layout::Field<Header, std::uint16_t, 0> kMagic{};  // "SB" while the copy may be restored
inline constexpr layout::Field<Header, Rect, 2> kPart{};            // the saved part on the screen
// Where that part lay inside the Rect asked for (it is cut to the screen).
inline constexpr layout::Field<Header, std::int16_t, 10> kOffsetX{};
inline constexpr layout::Field<Header, std::int16_t, 12> kOffsetY{};
}  // namespace saved_header

constexpr std::uint16_t kMagic = 0x4253;

gfx::BitmapView Screen(const Platform& p) {
    return {dos::FarPointer(p.graphics.screenPixels), display::kScreenBytesPerRow, display::kScreenWidth,
            display::kScreenHeight};
}

// Where the current port's (0, 0) lies on the screen; off-screen ports count as
// the screen itself.
gfx::Point ScreenOrigin(Platform& p) {
    const auto s = gfx::OpenSurface(p, p.graphics.currentPort, gfx::Clipping::Bounds);
    return s && s->onScreen ? s->origin : gfx::Point{};
}

gfx::BitmapView SavedPixels(std::uint16_t block, gfx::Box part) {
    return {dos::FarPointer(static_cast<std::uint16_t>(block + 1)), gfx::BitmapView::RowBytesFor(part.width),
            part.width, part.height};
}

// The rect is in the current port's coordinates.
std::uint16_t SaveScreenBits(Platform& p, const void* rect, std::uint16_t* error) {
    const auto asked = gfx::ReadRect(rect);
    if (!asked) {
        *error = kErrInvalidData;
        return 0;
    }
    const gfx::Point origin = ScreenOrigin(p);
    const gfx::Box wanted = asked->Moved(origin.x, origin.y);
    const gfx::Box part = gfx::Intersect(wanted, Screen(p).Bounds());
    const std::uint32_t bytes =
        dos::kParagraph + static_cast<std::uint32_t>(gfx::BitmapView::RowBytesFor(part.width)) * part.height;
    const dos::Segment block = dos::AllocMemory(bytes, error);
    if (block == 0) return 0;
    std::uint8_t* header = dos::FarPointer(block);
    saved_header::kMagic.Set(header, kMagic);
    gfx::PutRect(header, saved_header::kPart, part);
    saved_header::kOffsetX.Set(header, static_cast<std::int16_t>(part.x - wanted.x));
    saved_header::kOffsetY.Set(header, static_cast<std::int16_t>(part.y - wanted.y));
    const gfx::BitmapView saved = SavedPixels(block, part);
    const gfx::BitmapView screen = Screen(p);
    gfx::Blit(saved, saved.Bounds(), saved.Bounds(), gfx::Source{&screen, {part.x, part.y}}, gfx::Combine::Copy);
    return block;
}

// Puts the pixels back with the saved Rect's top-left at (x, y) of the current
// port, over whatever windows show there now, and frees the copy.
void RestoreScreenBits(Platform& p, std::uint16_t handle, std::int16_t x, std::int16_t y, std::uint16_t* error) {
    dos::Arena& arena = dos::Current().Memory();
    if (handle == 0 || !arena.IsBlock(handle) || arena.BlockBytes(handle) < dos::kParagraph ||
        saved_header::kMagic.Get(arena.At(handle)) != kMagic) {
        *error = kErrInvalidHandle;
        return;
    }
    const std::uint8_t* header = arena.At(handle);
    const gfx::Box part = gfx::RectAt(header, saved_header::kPart);
    const std::uint32_t needed =
        dos::kParagraph + static_cast<std::uint32_t>(gfx::BitmapView::RowBytesFor(part.width)) * part.height;
    if (part.width < 0 || part.height < 0 || arena.BlockBytes(handle) < needed) {
        *error = kErrInvalidData;
        return;
    }
    const gfx::Point origin = ScreenOrigin(p);
    const gfx::BitmapView saved = SavedPixels(handle, part);
    const gfx::BitmapView screen = Screen(p);
    const gfx::Box to{x + origin.x + saved_header::kOffsetX.Get(header),
                      y + origin.y + saved_header::kOffsetY.Get(header), part.width, part.height};
    gfx::Blit(screen, to, screen.Bounds(), gfx::Source{&saved, {0, 0}}, gfx::Combine::Copy);
    if (!gfx::Intersect(to, screen.Bounds()).Empty()) p.display.ScreenChanged();
    saved_header::kMagic.Set(arena.At(handle), 0);  // a stale copy of the handle no longer restores
    dos::FreeMemory(handle, error);
}

}  // namespace

void RegisterScreenBitsOps(OpTable& t) {
    t.Add<op::SaveScreenBits>(SaveScreenBits);
    t.Add<op::RestoreScreenBits>(RestoreScreenBits);
}

}  // namespace stylink
