// ReadPcx and WritePcx of a 640 x 816 picture (the largest canvas), through the
// real platform and DOS file layer, on files in a memory-backed directory where
// there is one. With PCX_BENCH_DIR set, that directory is used and keeps
// picture.pcx, so that bench/pcx_codecs.py can time netpbm's and Pillow's codecs
// on the same picture in the same run and print the ratios.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/dos/file_system.h"
#include "src/image/pcx.h"
#include "tests/support/machine.h"

namespace {

// A picture like a drawing: white paper, black strokes and shapes, a patterned
// area and some noise, so that runs of every length occur.
void Draw(Bitmap* b) {
    const int width = BitmapWidth(b), height = BitmapHeight(b), rowBytes = BitmapRowBytes(b);
    u8* data = BitmapData(b);
    unsigned noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool black = false;
            if ((x - 320) * (x - 320) + (y - 300) * (y - 300) < 150 * 150) black = (x + y) % 4 == 0;
            if (y % 37 < 3 && x > 40 && x < 600) black = true;
            if (x > 500 && y > 500 && y < 700) {
                noise = noise * 1103515245 + 12345;
                black = (noise >> 16) & 1;
            }
            if (black) data[y * rowBytes + ((x / 8) ^ 1)] |= static_cast<u8>(0x80 >> (x % 8));
        }
}

struct Bench {
    test::TestMachine machine;
    std::filesystem::path directory;
    std::unique_ptr<dos::FileSystem> files;
    Bitmap* picture = nullptr;

    bool keep = false;

    Bench() {
        std::error_code ec;
        if (const char* given = std::getenv("PCX_BENCH_DIR")) {
            directory = given;
            keep = true;
        } else {
            const char* base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
            std::string pattern = std::string(base) + "/bench-pcx-XXXXXX";
            directory = mkdtemp(pattern.data());
        }
        files = std::make_unique<dos::FileSystem>(
            dos::DriveMap{.roots = {{'C', directory}}, .dataDirectory = directory, .workingDirectory = directory});
        u16 error = 0;
        picture = BitmapCreate(640, 816, 0, &error);
        Draw(picture);
        WritePcx("C:\\PICTURE.PCX", picture, &error);
    }
    ~Bench() {
        std::error_code ec;
        if (!keep) std::filesystem::remove_all(directory, ec);
    }
};

Bench& World() {
    static Bench bench;
    return bench;
}

void BM_ReadPcx(benchmark::State& state) {
    World();
    for (auto _ : state) {
        u16 error = 0;
        Bitmap* b = ReadPcx("C:\\PICTURE.PCX", &error);
        benchmark::DoNotOptimize(b);
        BitmapFree(b, &error);
    }
}
BENCHMARK(BM_ReadPcx)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WritePcx(benchmark::State& state) {
    Bench& world = World();
    for (auto _ : state) {
        u16 error = 0;
        WritePcx("C:\\COPY.PCX", world.picture, &error);
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_WritePcx)->Unit(benchmark::kMicrosecond)->UseRealTime();


}  // namespace

BENCHMARK_MAIN();
