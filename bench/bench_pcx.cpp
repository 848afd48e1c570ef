// ReadPcx and WritePcx of a 640 x 816 picture (the largest canvas), through the
// real platform and DOS file layer, in a folder of its own and in a folder with
// 5,000 other files (the argument), on files in a memory-backed directory where
// there is one; and ReadPcx of a picture of that size that is all noise, the
// hardest case for a decoder (nearly every byte a literal). Folder N is
// C:\\N\\ and holds PICTURE.PCX and NOISE.PCX. With PCX_BENCH_DIR set, C: is that
// directory and keeps its folders, so that bench/pcx_codecs.py can time other
// codecs on the same pictures in the same folders and print the ratios.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/dos/file_system.h"
#include "src/image/pcx.h"
#include "tests/support/bitmaps.h"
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

// Other files beside the picture, as a real folder has them: 8.3 names in both
// cases and long names that get aliases.
void AddFiles(const std::filesystem::path& folder, int count) {
    for (int i = 0; i < count; ++i) {
        char name[40];
        static const char* const kKinds[] = {"scan%04d.pcx", "NOTE%04d.TXT", "Holiday picture %04d.pcx"};
        std::snprintf(name, sizeof name, kKinds[i % 3], i);
        if (std::FILE* f = std::fopen((folder / name).c_str(), "wb")) std::fclose(f);
    }
}

struct Bench {
    test::TestMachine machine;
    std::filesystem::path directory;
    std::unique_ptr<dos::FileSystem> files;
    Bitmap* picture = nullptr;
    Bitmap* noise = nullptr;
    std::set<int> ready;  // folders made, by their count of other files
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
        noise = BitmapCreate(640, 816, 0, &error);
        test::FillRandom(noise, 816);
    }
    ~Bench() {
        std::error_code ec;
        if (!keep) std::filesystem::remove_all(directory, ec);
    }

    // The DOS path of PICTURE.PCX (or `name`) in the folder with `others` other files.
    std::string Folder(int others, const char* name = "PICTURE.PCX") {
        const std::string dos = "C:\\" + std::to_string(others) + "\\";
        if (ready.insert(others).second) {
            const auto folder = directory / std::to_string(others);
            std::error_code ec;
            if (!std::filesystem::exists(folder / "picture.pcx", ec)) {
                std::filesystem::create_directories(folder, ec);
                AddFiles(folder, others);
                u16 error = 0;
                WritePcx((dos + "PICTURE.PCX").c_str(), picture, &error);
                WritePcx((dos + "NOISE.PCX").c_str(), noise, &error);
            }
        }
        return dos + name;
    }
};

Bench& World() {
    static Bench bench;
    return bench;
}

void Read(benchmark::State& state, const char* name) {
    const std::string path = World().Folder(static_cast<int>(state.range(0)), name);
    for (auto _ : state) {
        u16 error = 0;
        Bitmap* b = ReadPcx(path.c_str(), &error);
        benchmark::DoNotOptimize(b);
        BitmapFree(b, &error);
    }
}
void BM_ReadPcx(benchmark::State& state) { Read(state, "PICTURE.PCX"); }
void BM_ReadNoisePcx(benchmark::State& state) { Read(state, "NOISE.PCX"); }
BENCHMARK(BM_ReadPcx)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadNoisePcx)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WritePcx(benchmark::State& state) {
    Bench& world = World();
    const std::string path = world.Folder(static_cast<int>(state.range(0)), "COPY.PCX");
    for (auto _ : state) {
        u16 error = 0;
        WritePcx(path.c_str(), world.picture, &error);
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_WritePcx)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
