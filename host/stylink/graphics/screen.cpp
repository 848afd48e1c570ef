/*
 * Sets up what drawing starts from: cleared pixel memory, a port record over it, and their
 * segments in platform.graphics. Until it has run the current port is 0, which port::Record
 * rejects.
 */
#include "host/stylink/graphics/screen.h"

#include <cstring>

#include "host/dos/memory.h"
#include "host/stylink/graphics/port_record.h"
#include "host/stylink/platform.h"

namespace stylink {

void CreateScreen(Platform& platform) {
    constexpr std::uint32_t kPixelBytes = display::kScreenBytesPerRow * display::kScreenHeight;
    std::uint16_t error = 0;
    const dos::Segment pixels = dos::AllocMemory(kPixelBytes, &error);
    const dos::Segment port = dos::AllocMemory(64, &error);
    std::memset(dos::FarPointer(pixels), 0, kPixelBytes);

    port::InitPortRecord(dos::FarPointer(port), display::kScreenWidth, display::kScreenHeight, pixels, kPortFlag);

    platform.graphics.screenPixels = pixels;
    platform.graphics.screenPort = port;
    // Gives drawing a target before the program's first SetPort.
    platform.graphics.currentPort = port;
    platform.display.Attach({dos::FarPointer(pixels), kPixelBytes});
}

}  // namespace stylink
