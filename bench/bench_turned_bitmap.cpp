// Turned selections against upright ones and against a plain C rotate:
//  - one redraw of a 640 x 400 selection bitmap on the screen through a port,
//    upright (the floor) and after Rotate;
//  - one step of a drag of a floating 289 x 289 selection (as tall as the view, so
//    that it covers as much turned as upright) in the real editor, upright and
//    after Rotate;
//  - RotateBitmap of a 640 x 400 bitmap as Rotate calls it (the orientation one
//    up), OrientBitmap of it (a real turn of the stored rows), and the floor: a
//    naive C rotate of the same picture, one pixel at a time, into a new buffer.
// Run: build/bench/bench_turned_bitmap
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/editor/editor.h"
#include "src/image/bitmap.h"
#include "src/platform/ports.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor.h"
#include "tests/support/machine.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;

void ShowBitmap(benchmark::State& state, bool rotated) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* b = BitmapCreate(rotated ? kHeight : kWidth, rotated ? kWidth : kHeight, 0, &error);
    test::FillRandom(b, 1);
    if (rotated) RotateBitmap(&b, 1, &error);
    const Rect whole{0, 0, static_cast<i16>(BitmapWidth(b)), static_cast<i16>(BitmapHeight(b))};
    for (auto _ : state) CopyBitmapToPort(b, GetScreenPort(), &whole, 0, 0);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
void BM_ShowUpright(benchmark::State& state) { ShowBitmap(state, false); }
void BM_ShowRotated(benchmark::State& state) { ShowBitmap(state, true); }
BENCHMARK(BM_ShowUpright)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowRotated)->Unit(benchmark::kMicrosecond);

// A floating selection of the view's height at the view's top-left, lifted from a
// picture of noise, rotated or not; each step moves it one pixel right or back.
void DragSelection(benchmark::State& state, bool rotated) {
    test::TestMachine m;
    if (const u16 error = test::StartEditor()) state.SkipWithError("the editor did not come up");
    test::FillRandom(editor.canvas, 2);
    const Rect& v = editor.viewRect;
    CopyBitmapToPort(editor.canvas, editor.window, &v, v.x, v.y);
    selection = SelectionState{};
    selection.rect = {v.x, v.y, v.height, v.height};
    SetSelectionState(kSelectionMarked);
    u16 error = 0;
    LiftSelection(0, &error);
    if (rotated) RotateSelection();
    if (error != 0 || selection.state != kSelectionFloating) state.SkipWithError("no floating selection");
    i16 step = 1;
    for (auto _ : state) {
        MoveSelectionBy(step, 0);
        step = static_cast<i16>(-step);
    }
}
void BM_DragUpright(benchmark::State& state) { DragSelection(state, false); }
void BM_DragRotated(benchmark::State& state) { DragSelection(state, true); }
BENCHMARK(BM_DragUpright)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragRotated)->Unit(benchmark::kMicrosecond);

// Each iteration turns a fresh copy, as Rotate turns the selection it replaces.
void Turn(benchmark::State& state, bool orient) {
    test::TestMachine m;
    u16 error = 0;
    Bitmap* b = BitmapCreate(kWidth, kHeight, 0, &error);
    test::FillRandom(b, 3);
    for (auto _ : state) {
        Bitmap* turned = BitmapClone(b, &error);
        if (orient)
            OrientBitmap(&turned, 1, &error);
        else
            RotateBitmap(&turned, 1, &error);
        benchmark::DoNotOptimize(turned);
        BitmapFree(turned, &error);
    }
    if (error != 0) state.SkipWithError("the turn failed");
}
void BM_RotateBitmap(benchmark::State& state) { Turn(state, false); }
void BM_OrientBitmap(benchmark::State& state) { Turn(state, true); }
BENCHMARK(BM_RotateBitmap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrientBitmap)->Unit(benchmark::kMicrosecond);

// The floor: rows of bytes, the leftmost pixel in bit 7; each pixel of the new
// picture read from the old one, clockwise.
void BM_NaiveRotate(benchmark::State& state) {
    const int fromBytes = kWidth / 8, toBytes = (kHeight + 7) / 8;
    unsigned char* from = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(fromBytes) * kHeight));
    for (int i = 0; i < fromBytes * kHeight; ++i) from[i] = static_cast<unsigned char>(i * 131 + (i >> 7));
    for (auto _ : state) {
        unsigned char* to = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(toBytes) * kWidth, 1));
        for (int y = 0; y < kWidth; ++y)
            for (int x = 0; x < kHeight; ++x) {
                const int sx = y, sy = kHeight - 1 - x;
                if (from[sy * fromBytes + sx / 8] & (0x80 >> (sx % 8))) to[y * toBytes + x / 8] |= 0x80 >> (x % 8);
            }
        benchmark::DoNotOptimize(to);
        std::free(to);
    }
    std::free(from);
}
BENCHMARK(BM_NaiveRotate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
