// Turning program Bitmaps ("BI" header, then stored rows; see the image code) and
// laying them out for a screen orientation (turned_bitmap.h says how).
#include <cstring>
#include <optional>

#include "abi/bytes.h"
#include "abi/record_fields.h"
#include "host/dos/machine.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/graphics/ops.h"
#include "host/stylink/graphics/turned_bitmap.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

// The layout of the Bitmap a program pointer names, when it is one: a live block
// holding an uncompressed "BI" header and all its stored rows.
std::optional<gfx::TurnedLayout> BitmapLayout(const std::uint8_t* bitmap) {
    if (bitmap == nullptr || !dos::IsFarMemory(bitmap)) return std::nullopt;
    const dos::Segment segment = dos::SegmentOf(bitmap);
    dos::Arena& arena = dos::Current().Memory();
    if (segment == 0 || !arena.IsBlock(segment)) return std::nullopt;
    return gfx::BitmapHeaderLayout(bitmap, arena.BlockBytes(segment));
}

// Replaces *bitmap by a new block holding `to`'s layout, its stored rows the old
// stored rows turned `quarterTurns` quarter turns counter-clockwise. The old block
// is freed; on failure nothing changes.
void Relayout(std::uint8_t** bitmap, const gfx::TurnedLayout& old, const gfx::TurnedLayout& to, int quarterTurns,
              std::uint16_t* error) {
    const std::uint32_t data = to.DataBytes();
    if (data > kMaxBitmapData) {
        *error = kErrInvalidData;
        return;
    }
    const dos::Segment block = dos::AllocMemory(kBitmapHeaderSize + data + 1, error);
    if (block == 0) return;
    std::uint8_t* turned = dos::FarPointer(block);
    std::memcpy(turned, *bitmap, kBitmapHeaderSize);
    bitmap_header::kWidth.Set(turned, static_cast<std::uint16_t>(to.width));
    bitmap_header::kHeight.Set(turned, static_cast<std::uint16_t>(to.height));
    bitmap_header::kDataSize.Set(turned, static_cast<std::uint16_t>(data));
    bitmap_header::kOrientation.Set(turned, static_cast<std::uint8_t>(to.orientation));
    std::memset(turned + kBitmapHeaderSize, 0, data + 1);
    gfx::TurnBits(gfx::PortBitmap{*bitmap + kBitmapHeaderSize, old}.Stored(),
                  gfx::PortBitmap{turned + kBitmapHeaderSize, to}.Stored(), quarterTurns);
    std::uint16_t freed = 0;
    dos::FreeMemory(dos::SegmentOf(*bitmap), &freed);
    *bitmap = turned;
    *error = kOk;
}

// The same picture, stored for another screen orientation: the stored rows turn
// by the difference of the orientations.
void OrientBitmap(Platform&, std::uint8_t** bitmap, std::uint8_t orientation, std::uint16_t* error) {
    const auto old = bitmap ? BitmapLayout(*bitmap) : std::nullopt;
    if (!old || orientation > 3) {
        *error = kErrInvalidHandle;
        return;
    }
    if (old->orientation == orientation) {
        *error = kOk;
        return;
    }
    Relayout(bitmap, *old, {old->width, old->height, orientation}, orientation - old->orientation, error);
}

// The picture turned a quarter turn clockwise, width and height exchanged, stored
// for `orientation`: the stored rows turn by one clockwise and then by the
// difference of the orientations, so from the orientation one above the old one
// they stay as they were.
void RotateBitmap(Platform&, std::uint8_t** bitmap, std::uint8_t orientation, std::uint16_t* error) {
    const auto old = bitmap ? BitmapLayout(*bitmap) : std::nullopt;
    if (!old || orientation > 3) {
        *error = kErrInvalidHandle;
        return;
    }
    Relayout(bitmap, *old, {old->height, old->width, orientation}, orientation - old->orientation - 1, error);
}

}  // namespace

void RegisterBitmapTurnOps(OpTable& t) {
    t.Add<op::OrientBitmap>(OrientBitmap);
    t.Add<op::RotateBitmap>(RotateBitmap);
}

}  // namespace stylink
