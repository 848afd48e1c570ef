// FloodFill of the default view (551 x 289), blank and holding a maze, in the
// canvas window of the real editor on the real platform, against a naive span
// fill of the same pictures in plain memory (the floor). With FILL_BENCH_DIR set,
// the pictures are also written there as PBM files (blank.pbm, maze.pbm, with
// the seed in seed.txt), so that bench/fill_peers.py can time Pillow's floodfill
// on them in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "src/editor/editor.h"
#include "src/editor/tools/flood_fill.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "tests/support/editor.h"
#include "tests/support/machine.h"

namespace {

// One byte a pixel, 1 = black: how the pictures are drawn and how the floor fills.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> black;
    std::uint8_t& at(int x, int y) { return black[static_cast<std::size_t>(y) * width + x]; }
};

// A maze of 3-pixel corridors and 1-pixel walls made by a random depth-first walk:
// one region of many short spans, reached through many turns.
Picture Maze(int width, int height) {
    Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 1)};
    const int cellsX = (width - 1) / 4, cellsY = (height - 1) / 4;
    std::vector<bool> seen(static_cast<std::size_t>(cellsX) * cellsY);
    std::mt19937 rng(16);
    const auto open = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) p.at(x, y) = 0;
    };
    std::vector<std::pair<int, int>> path{{0, 0}};
    seen[0] = true;
    open(1, 1, 3, 3);
    while (!path.empty()) {
        const auto [cx, cy] = path.back();
        std::pair<int, int> next[4];
        int n = 0;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx >= 0 && ny >= 0 && nx < cellsX && ny < cellsY && !seen[static_cast<std::size_t>(ny) * cellsX + nx])
                next[n++] = {nx, ny};
        }
        if (n == 0) {
            path.pop_back();
            continue;
        }
        const auto [nx, ny] = next[rng() % n];
        seen[static_cast<std::size_t>(ny) * cellsX + nx] = true;
        open(1 + 4 * std::min(cx, nx), 1 + 4 * std::min(cy, ny), 3 + 4 * std::abs(nx - cx), 3 + 4 * std::abs(ny - cy));
        path.emplace_back(nx, ny);
    }
    return p;
}

// The floor: a plain span fill with a stack of seeds, one byte a pixel, filled
// pixels set to 2 so that no span is visited twice.
void NaiveSpanFill(Picture& p, int x, int y) {
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (p.at(sx, sy) != 0) continue;
        int left = sx, right = sx;
        while (left > 0 && p.at(left - 1, sy) == 0) --left;
        while (right + 1 < p.width && p.at(right + 1, sy) == 0) ++right;
        for (int i = left; i <= right; ++i) p.at(i, sy) = 2;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= p.height) continue;
            for (int i = left; i <= right; ++i)
                if (p.at(i, ny) == 0 && (i == left || p.at(i - 1, ny) != 0)) seeds.emplace_back(i, ny);
        }
    }
}

void WritePbm(const Picture& p, const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P4\n%d %d\n", p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; x += 8) {
            unsigned byte = 0;
            for (int b = 0; b < 8; ++b)
                byte |= (x + b < p.width && p.black[static_cast<std::size_t>(y) * p.width + x + b] == 1) << (7 - b);
            std::fputc(static_cast<int>(byte), f);
        }
    std::fclose(f);
}

// The editor as start-up brings it up, its view showing `picture` (or blank), and
// a copy of the window to put back before each fill.
class Editor {
public:
    explicit Editor(const Picture* picture) {
        if (const u16 error = test::StartEditor())
            std::fprintf(stderr, "bench_fill: the editor did not come up (%u)\n", error);
        SetPort(editor.window);
        const Rect& v = editor.viewRect;
        if (picture != nullptr)
            for (int y = 0; y < v.height; ++y)
                for (int x = 0; x < v.width; ++x)
                    if (const_cast<Picture*>(picture)->at(x, y) == 1)
                        SetPixel(static_cast<i16>(v.x + x), static_cast<i16>(v.y + y));
        Rect window;
        u16 error = 0;
        GetPortRect(editor.window, &window);
        saved_ = NewPort(window.width, window.height, 0, &error);
        all_ = {0, 0, window.width, window.height};
        CopyBits(editor.window, saved_, &all_, 0, 0);
    }
    void Restore() { CopyBits(saved_, editor.window, &all_, 0, 0); }

private:
    test::TestMachine machine_;  // made before the editor's state, which lives in it
    u16 saved_ = 0;
    Rect all_{};
};

constexpr int kViewWidth = 551, kViewHeight = 289;
// A corridor cell of the maze, and the middle of the blank view.
constexpr int kMazeX = 2, kMazeY = 2;

const Picture& TheMaze() {
    static const Picture maze = Maze(kViewWidth, kViewHeight);
    return maze;
}

void FillInEditor(benchmark::State& state, const Picture* picture, int x, int y) {
    Editor e(picture);
    const Rect& v = editor.viewRect;
    if (v.width != kViewWidth || v.height != kViewHeight)
        state.SkipWithError("the view is not the size the pictures were made for");
    for (auto _ : state) {
        state.PauseTiming();
        e.Restore();
        state.ResumeTiming();
        FloodFill(static_cast<i16>(v.x + x), static_cast<i16>(v.y + y));
    }
}

void FillFloor(benchmark::State& state, const Picture& picture, int x, int y) {
    Picture p = picture;
    for (auto _ : state) {
        state.PauseTiming();
        p = picture;
        state.ResumeTiming();
        NaiveSpanFill(p, x, y);
        benchmark::DoNotOptimize(p.black.data());
    }
}

const Picture kBlank{kViewWidth, kViewHeight,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(kViewWidth) * kViewHeight)};

void BM_FloodFillBlank(benchmark::State& s) { FillInEditor(s, nullptr, kViewWidth / 2, kViewHeight / 2); }
void BM_FloodFillMaze(benchmark::State& s) { FillInEditor(s, &TheMaze(), kMazeX, kMazeY); }
void BM_NaiveSpanFillBlank(benchmark::State& s) { FillFloor(s, kBlank, kViewWidth / 2, kViewHeight / 2); }
void BM_NaiveSpanFillMaze(benchmark::State& s) { FillFloor(s, TheMaze(), kMazeX, kMazeY); }

BENCHMARK(BM_FloodFillBlank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveSpanFillBlank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillMaze)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveSpanFillMaze)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (const char* dir = std::getenv("FILL_BENCH_DIR")) {
        WritePbm(kBlank, std::filesystem::path(dir) / "blank.pbm");
        WritePbm(TheMaze(), std::filesystem::path(dir) / "maze.pbm");
        if (std::FILE* f = std::fopen((std::filesystem::path(dir) / "seeds.txt").c_str(), "w")) {
            std::fprintf(f, "blank %d %d\nmaze %d %d\n", kViewWidth / 2, kViewHeight / 2, kMazeX, kMazeY);
            std::fclose(f);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
