// PNG files of a 640 x 816 picture (the largest canvas) read and written through
// the real platform and DOS file layer, and the 1-bit conversion of a 640 x 816
// gray picture by each method of diffusion. The 1-bit picture is the gray one
// diffused: what a photograph opened here becomes, the hardest kind for a PNG
// encoder. With PNG_BENCH_DIR set, C: is that directory and keeps PICTURE.PNG,
// GRAY.PNG and the copies, so that bench/png_codecs.py can time Pillow on the
// same files in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/dos/file_system.h"
#include "src/image/one_bit.h"
#include "src/image/picture_file.h"
#include "tests/support/machine.h"

namespace {

constexpr u32 kWidth = 640, kHeight = 816;

// Soft shapes and gradients with a little grain, as a scanned photograph has.
std::vector<u8> GrayPicture() {
    std::vector<u8> levels(std::size_t{kWidth} * kHeight);
    unsigned grain = 12345;
    for (u32 y = 0; y < kHeight; ++y)
        for (u32 x = 0; x < kWidth; ++x) {
            const double dx = x - 320.0, dy = y - 380.0;
            double v = 128 + 100 * std::sin(std::sqrt(dx * dx + dy * dy) / 40) * std::cos(x / 90.0);
            grain = grain * 1103515245 + 12345;
            v += static_cast<int>((grain >> 16) % 17) - 8;
            levels[y * kWidth + x] = static_cast<u8>(std::clamp(v, 0.0, 255.0));
        }
    return levels;
}

struct Bench {
    test::TestMachine machine;
    std::filesystem::path directory;
    std::unique_ptr<dos::FileSystem> files;
    std::vector<u8> gray = GrayPicture();
    Bitmap* picture = nullptr;
    bool keep = false;

    Bench() {
        std::error_code ec;
        if (const char* given = std::getenv("PNG_BENCH_DIR")) {
            directory = given;
            keep = true;
        } else {
            const char* base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
            std::string pattern = std::string(base) + "/bench-png-XXXXXX";
            directory = mkdtemp(pattern.data());
        }
        files = std::make_unique<dos::FileSystem>(
            dos::DriveMap{.roots = {{'C', directory}}, .dataDirectory = directory, .workingDirectory = directory});
        u16 error = 0;
        picture = BitmapCreate(kWidth, kHeight, 0, &error);
        Convert(gray, kDitherAtkinson, picture);
        WritePicture("C:\\PICTURE.PNG", picture, &error);
        // The gray picture as a PNG, through a netpbm file of its own.
        std::string pgm = "P5\n640 816\n255\n";
        pgm.append(gray.begin(), gray.end());
        if (std::FILE* f = std::fopen((directory / "gray.pgm").c_str(), "wb")) {
            std::fwrite(pgm.data(), 1, pgm.size(), f);
            std::fclose(f);
        }
    }
    ~Bench() {
        std::error_code ec;
        if (!keep) std::filesystem::remove_all(directory, ec);
    }

    static void Convert(const std::vector<u8>& levels, u8 method, Bitmap* into) {
        OneBitPicture p;
        BeginOneBit(&p, kWidth, kHeight, method);
        for (u32 y = 0; y < kHeight; ++y) AddOneBitPixels(&p, 0, y, 1, kWidth, levels.data() + y * kWidth, nullptr);
        FinishOneBit(&p, BitmapData(into), BitmapRowBytes(into));
    }
};

Bench& World() {
    static Bench bench;
    return bench;
}

void Read(benchmark::State& state, const char* path) {
    World();
    for (auto _ : state) {
        u8 converted = 0;
        u16 error = 0;
        Bitmap* b = ReadPictureFile(path, &converted, &error);
        benchmark::DoNotOptimize(b);
        BitmapFree(b, &error);
    }
}
void BM_ReadPng(benchmark::State& state) { Read(state, "C:\\PICTURE.PNG"); }
void BM_ReadGrayPgm(benchmark::State& state) { Read(state, "C:\\GRAY.PGM"); }
BENCHMARK(BM_ReadPng)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadGrayPgm)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WritePng(benchmark::State& state) {
    Bench& world = World();
    for (auto _ : state) {
        u16 error = 0;
        WritePicture("C:\\COPY.PNG", world.picture, &error);
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole conversion of the gray picture: its rows taken in, the levels
// counted, diffused and packed into the Bitmap's rows.
void BM_Dither(benchmark::State& state) {
    Bench& world = World();
    const u8 method = static_cast<u8>(state.range(0));
    for (auto _ : state) {
        Bench::Convert(world.gray, method, world.picture);
        benchmark::DoNotOptimize(BitmapData(world.picture));
    }
}
BENCHMARK(BM_Dither)->Arg(kDitherAtkinson)->Arg(kDitherFloydSteinberg)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
