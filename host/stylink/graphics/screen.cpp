#include "host/stylink/graphics/screen.h"

#include <cstring>

#include "host/dos/bytes.h"
#include "host/dos/memory.h"
#include "host/stylink/platform.h"

namespace stylink {

void CreateScreen(Platform& platform) {
    constexpr std::uint32_t kPixelBytes = display::kScreenBytesPerRow * display::kScreenHeight;
    std::uint16_t error = 0;
    const dos::Segment pixels = dos::AllocMemory(kPixelBytes, &error);
    const dos::Segment port = dos::AllocMemory(64, &error);
    std::memset(dos::FarPointer(pixels), 0, kPixelBytes);

    std::uint8_t* record = dos::FarPointer(port);
    std::memset(record, 0, 64);
    dos::Poke16(record, 0, display::kScreenWidth);
    dos::Poke16(record, 2, display::kScreenHeight);
    dos::Poke16(record, 4, pixels);
    dos::Poke16(record, 12, display::kScreenWidth);   // Rect at 8: 0, 0, 640, 400
    dos::Poke16(record, 14, display::kScreenHeight);
    dos::Poke16(record, 20, display::kScreenWidth - 1);  // clip Rect at 16
    dos::Poke16(record, 22, display::kScreenHeight - 1);

    platform.graphics.screenPixels = pixels;
    platform.graphics.screenPort = port;
    platform.graphics.currentPort = port;
    platform.display.Attach({dos::FarPointer(pixels), kPixelBytes});
}

}  // namespace stylink
