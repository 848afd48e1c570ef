// ReadPcx on hostile files: whatever the bytes, it ends with an error code or a
// picture, reads and writes nothing outside its buffers and its Bitmap, and
// leaves no far memory behind once the Bitmap is freed.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/read_bitmap_check.h"
#include "host/display/headless.h"
#include "host/dos/file_system.h"
#include "host/dos/machine.h"
#include "host/stylink/platform.h"
#include "src/image/pcx.h"
#include "src/platform/binding.h"

namespace {

// One machine for the whole run, with C: on a directory of its own.
struct World {
    dos::Machine machine;
    display::HeadlessDisplay display{{}};
    stylink::Platform platform{display};
    std::filesystem::path directory;
    std::unique_ptr<dos::FileSystem> files;

    World() {
        // Memory-backed where there is such a directory: each input is written to a file.
        std::error_code ec;
        std::string pattern = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm/fuzz-read-pcx-XXXXXX"
                                                                            : "/tmp/fuzz-read-pcx-XXXXXX";
        directory = mkdtemp(pattern.data());
        files = std::make_unique<dos::FileSystem>(
            dos::DriveMap{.roots = {{'C', directory}}, .dataDirectory = directory, .workingDirectory = directory});
        stylink::MakeResident(platform);
        Initialise();
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(directory, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const auto path = world.directory / "in.pcx";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    u16 error = 0;
    Bitmap* b = ReadPcx("C:\\IN.PCX", &error);
    CheckAndFreeBitmap(b);
    return 0;
}
