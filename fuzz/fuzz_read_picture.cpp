// The PNG and netpbm readers on hostile bytes: whatever they are, reading ends
// with an error code or a picture, reads and writes nothing outside its buffers
// and its Bitmap, and leaves no far memory behind once the Bitmap is freed. The
// bytes come as a stream of memory, as a picture from another program does.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "fuzz/read_bitmap_check.h"
#include "host/display/headless.h"
#include "host/dos/machine.h"
#include "host/stylink/platform.h"
#include "src/image/picture_file.h"
#include "src/platform/binding.h"

namespace {

// One machine for the whole run: far memory for the Bitmaps.
struct World {
    dos::Machine machine;
    display::HeadlessDisplay display{{}};
    stylink::Platform platform{display};

    World() {
        stylink::MakeResident(platform);
        Initialise();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (f == nullptr) return 0;
    u8 converted = 0;
    u16 error = 0;
    Bitmap* b = ReadPictureStream(f, &converted, &error);
    std::fclose(f);
    CheckAndFreeBitmap(b);
    return 0;
}
