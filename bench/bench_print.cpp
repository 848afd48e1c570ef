// The print job of a 640 x 816 picture (the largest canvas), in process, through
// the real platform, print job, driver and port, one glance at input and one
// BIOS call per byte as the program does it, for each printer of the table; and
// beside them, in the same run, netpbm's pbmtoepson and pbmtolj turning the same
// picture into the same printer's bytes as whole processes (their start-up
// included). Every stream goes to /dev/null, so that no disk is timed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/bios/devices.h"
#include "src/image/bitmap.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/print/print.h"
#include "tests/support/machine.h"

extern char** environ;

namespace {

constexpr int kWidth = 640, kHeight = 816;

// About three pixels in ten black, at random: no run the drivers could skip.
bool Black(int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h % 10 < 3;
}

// The picture as a PBM file for the netpbm tools, in a folder of its own.
class PbmFile {
public:
    PbmFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-print-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        path_ = folder_ / "picture.pbm";
        std::FILE* f = std::fopen(path_.c_str(), "wb");
        std::fprintf(f, "P4\n%d %d\n", kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; x += 8) {
                int byte = 0;
                for (int b = 0; b < 8; ++b) byte |= Black(x + b, y) ? 0x80 >> b : 0;
                std::fputc(byte, f);
            }
        std::fclose(f);
    }
    ~PbmFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path folder_, path_;
};

void PrintInProcess(benchmark::State& state, u16 printerIndex) {
    test::TestMachine machine;
    bios::Devices devices("/dev/null", "");
    printer = PrinterState{};
    u16 error = 0;
    OpenResourceFile(VELUMARK_BINARY, &error);
    InitPrinting();
    SelectPrinter(printerIndex);
    Bitmap* canvas = BitmapCreate(kWidth, kHeight, 0, &error);
    const int rowBytes = BitmapRowBytes(canvas);
    u8* data = BitmapData(canvas);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (Black(x, y)) data[y * rowBytes + ((x / 8) ^ 1)] |= static_cast<u8>(0x80 >> (x % 8));
    const u16 port = BitmapPort(canvas, &error);
    for (auto _ : state) {
        PrintPort(port, &error);
        if (error != 0) state.SkipWithError("the print failed");
    }
    FreeBlock(GetWindowInfo(port), &error);
    FreeBlock(canvas, &error);
}

void BM_EpsonPrint(benchmark::State& state) { PrintInProcess(state, kEpsonPrinter); }
void BM_LaserJetPrint(benchmark::State& state) { PrintInProcess(state, kLaserPrinter); }

// One whole run of a netpbm tool on the picture, its output thrown away.
void RunTool(benchmark::State& state, std::vector<std::string> argv) {
    static const PbmFile picture;
    std::vector<char*> words;
    for (auto& w : argv) words.push_back(w.data());
    words.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, picture.path().c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t child = -1;
        const int spawned = posix_spawnp(&child, words[0], &actions, nullptr, words.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || waitpid(child, &status, 0) != child || status != 0) {
            state.SkipWithError((argv[0] + " did not run (netpbm)").c_str());
            break;
        }
    }
}

void BM_Pbmtoepson(benchmark::State& state) { RunTool(state, {"pbmtoepson"}); }
void BM_Pbmtolj(benchmark::State& state) { RunTool(state, {"pbmtolj", "-resolution", "100"}); }

}  // namespace

BENCHMARK(BM_EpsonPrint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pbmtoepson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaserJetPrint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Pbmtolj)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
