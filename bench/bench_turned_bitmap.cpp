// Showing a selection bitmap of 400 x 100 pixels on the screen through a port:
// laid out upright (the floor), and turned a quarter, which the platform copies
// upright pixel by pixel first. Run: build/bench/bench_turned_bitmap
#include <benchmark/benchmark.h>

#include "src/image/bitmap.h"
#include "src/platform/ports.h"
#include "tests/support/bitmaps.h"
#include "tests/support/machine.h"

namespace {

void ShowBitmap(benchmark::State& state, u8 orientation) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* b = BitmapCreate(400, 100, 0, &error);
    test::FillRandom(b, 1);
    if (orientation != 0) RotateBitmap(&b, orientation, &error);
    const Rect whole{0, 0, static_cast<i16>(BitmapWidth(b)), static_cast<i16>(BitmapHeight(b))};
    for (auto _ : state) CopyBitmapToPort(b, GetScreenPort(), &whole, 10, 10);
    state.SetItemsProcessed(state.iterations() * 400 * 100);
}

void Upright(benchmark::State& state) { ShowBitmap(state, 0); }
void Turned(benchmark::State& state) { ShowBitmap(state, 1); }

BENCHMARK(Upright);
BENCHMARK(Turned);

}  // namespace

BENCHMARK_MAIN();
