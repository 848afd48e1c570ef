/*
 * Resolves a handle to its record by checking the block's size before reading its flags, and fills
 * new records, which Record finds only if their flags include kPortFlag or kWindowFlag.
 */
#include "host/stylink/graphics/port_record.h"

#include <cstring>

#include "abi/bytes.h"
#include "host/dos/machine.h"
#include "host/stylink/graphics/rect_arg.h"

namespace stylink::port {

std::uint8_t* Record(std::uint16_t handle) {
    if (handle == 0) return nullptr;
    dos::Arena& arena = dos::Current().Memory();
    // BlockBytes is 0 for a segment that starts no block.
    if (arena.BlockBytes(handle) < port_record::kBytes) return nullptr;
    std::uint8_t* record = arena.At(handle);
    return (Flags(record) & (kPortFlag | kWindowFlag)) != 0 ? record : nullptr;
}

std::uint16_t Flags(const std::uint8_t* record) { return port_record::kFlags.Get(record); }

void InitPortRecord(std::uint8_t* record, int width, int height, std::uint16_t pixels, std::uint16_t flags) {
    // Must come before the fields below; it also zeroes those not set here, such as the clip.
    std::memset(record, 0, port_record::kBytes);
    port_record::kWidth.Set(record, static_cast<std::uint16_t>(width));
    port_record::kHeight.Set(record, static_cast<std::uint16_t>(height));
    port_record::kPixels.Set(record, pixels);
    port_record::kFlags.Set(record, flags);
    gfx::PutRect(record, port_record::kRect, {0, 0, width, height});
    // One less than the size each way: 640 x 400 stores 639 and 399 here, but 640 and 400 in
    // kRect.
    gfx::PutRect(record, port_record::kBounds, {0, 0, width - 1, height - 1});
}

}  // namespace stylink::port
