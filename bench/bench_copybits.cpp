// CopyBits of a whole 640 x 400 screen through the program's binding, word-aligned
// and shifted by 3 pixels, and a one-pixel scroll within the screen, against
// memcpy of the same 32,000 bytes. Run: build/bench/bench_copybits
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "host/display/headless.h"
#include "host/dos/machine.h"
#include "host/dos/memory.h"
#include "host/stylink/platform.h"
#include "src/platform/ports.h"

namespace {

constexpr int kScreenBytes = 80 * 400;

// The platform made resident and started, with a noisy screen.
class Machine {
public:
    Machine() : display_(std::vector<display::ScriptLine>{}), platform_(display_) {
        stylink::MakeResident(platform_);
        Initialise();
        std::mt19937 rng(1);
        u8* screen = dos::FarPointer(platform_.graphics.screenPixels);
        for (int i = 0; i < kScreenBytes; ++i) screen[i] = static_cast<u8>(rng());
    }
    ~Machine() { Terminate(); }

private:
    dos::Machine machine_;
    display::HeadlessDisplay display_;
    stylink::Platform platform_;
};

void Memcpy(benchmark::State& state) {
    std::vector<u8> from(kScreenBytes, 0x5a), to(kScreenBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kScreenBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}

void CopyScreen(benchmark::State& state, i16 sourceX, i16 width) {
    Machine m;
    u16 error = 0;
    const u16 port = NewPort(640, 400, 0, &error);
    const Rect all{sourceX, 0, width, 400};
    for (auto _ : state) {
        CopyBits(GetScreenPort(), port, &all, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}

void CopyBitsAligned(benchmark::State& state) { CopyScreen(state, 0, 640); }
// The source starts 3 pixels into a word: every destination word is a funnel
// shift of two source words. 637 columns are all a 640-wide source has past 3.
void CopyBitsUnaligned(benchmark::State& state) { CopyScreen(state, 3, 637); }

// Scrolling the screen right by one pixel within itself (overlap, right to left).
void CopyBitsScrollInPlace(benchmark::State& state) {
    Machine m;
    const Rect all{0, 0, 639, 400};
    for (auto _ : state) {
        CopyBits(GetScreenPort(), GetScreenPort(), &all, 1, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}

BENCHMARK(Memcpy);
BENCHMARK(CopyBitsAligned);
BENCHMARK(CopyBitsUnaligned);
BENCHMARK(CopyBitsScrollInPlace);

}  // namespace

BENCHMARK_MAIN();
