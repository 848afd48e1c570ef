// The file-selection dialog opened on a directory of N files and cancelled at
// once (module loaded and released, form opened, directory listed and sorted,
// screen saved and put back), against finding the same N entries with find
// first/next alone, which every listing has to do, and against the floor of a
// plain C listing: readdir, an fstatat for each entry, qsort of the names.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/dos/file_system.h"
#include "host/dos/find.h"
#include "src/platform/resources.h"
#include "src/platform/text.h"
#include "src/shell/file_dialog.h"
#include "tests/support/machine.h"

namespace {

constexpr int kMaxIterations = 2000;

// A temporary directory of `files` PCX files, the C: drive of a file system.
class Directory {
public:
    explicit Directory(int files) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vmXXXXXX").string();
        path_ = mkdtemp(pattern.data());
        for (int i = 0; i < files; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "p%04d.pcx", i);
            std::ofstream(path_ / name) << "x";
        }
        files_ = std::make_unique<dos::FileSystem>(dos::DriveMap{.roots = {{'C', path_}}, .workingDirectory = path_});
    }
    ~Directory() {
        files_.reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::unique_ptr<dos::FileSystem> files_;
};

void BM_OpenAndCancel(benchmark::State& state) {
    const Directory directory(static_cast<int>(state.range(0)));
    std::string script;
    for (int i = 0; i < kMaxIterations; ++i) script += "key Esc\n";
    test::TestMachine m(script);
    u16 error = 0, unused = 0;
    OpenResourceFile(VELUMARK_BINARY, &error);
    SetFont(LoadResource(1001, &unused, &error));
    for (auto _ : state) {
        char name[80] = "NONAME.PCX";
        benchmark::DoNotOptimize(RunFileDialog("Open File", name, "*.pcx", &error));
    }
}
BENCHMARK(BM_OpenAndCancel)->Arg(20)->Arg(500)->Iterations(kMaxIterations)->Unit(benchmark::kMicrosecond);
// Tens of milliseconds each: fewer rounds give as steady a figure.
BENCHMARK(BM_OpenAndCancel)->Arg(5000)->Iterations(kMaxIterations / 20)->Unit(benchmark::kMicrosecond);

void BM_FindFloor(benchmark::State& state) {
    const Directory directory(static_cast<int>(state.range(0)));
    std::array<std::uint8_t, transfer_area::kBytes> area{};
    dos::SetTransferArea(area.data());
    for (auto _ : state) {
        int found = 0;
        for (std::uint16_t e = dos::FindFirst("*.PCX", 0); e == 0; e = dos::FindNext()) ++found;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindFloor)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

int CompareNames(const void* a, const void* b) {
    return std::strcmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

void BM_CListing(benchmark::State& state) {
    const Directory directory(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DIR* dir = opendir(directory.Path().c_str());
        std::vector<char*> names;
        while (const dirent* d = readdir(dir)) {
            struct stat st;
            if (fstatat(dirfd(dir), d->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) names.push_back(strdup(d->d_name));
        }
        closedir(dir);
        std::qsort(names.data(), names.size(), sizeof(char*), CompareNames);
        benchmark::DoNotOptimize(names.data());
        for (char* n : names) std::free(n);
    }
}
BENCHMARK(BM_CListing)->Arg(20)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
