// The magnified mode's refresh, RenderFatBits of the largest magnified view (68 x 36
// canvas pixels shown as 544 x 288), and one brush step with the pen held down
// (the line to the new point, then the tracking step that draws what the screen
// shows and takes the next pen position), magnified and at actual size. The goal:
// a magnified step well under a millisecond. Run: build/bench/bench_fat_bits
#include <benchmark/benchmark.h>

#include <optional>

#include "host/display/display.h"
#include "host/dos/machine.h"
#include "host/stylink/platform.h"
#include "src/editor/create.h"
#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/image/bitmap.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/platform/start.h"
#include "src/platform/text.h"

namespace {

// A pen that never rests: every poll moves it 16 screen pixels right or back, two
// cells of the magnified display, so every tracking step has a new point.
class MovingPen final : public display::Display {
public:
    void Attach(std::span<const std::uint8_t>) override {}
    void ScreenChanged() override {}
    std::optional<display::Input> Poll() override {
        right_ = !right_;
        return display::Input{
            .kind = display::InputKind::PenMove, .x = static_cast<std::int16_t>(right_ ? 316 : 300), .y = 200};
    }
    void Idle(int) override {}
    std::uint32_t NowMs() override { return 0; }
    std::uint8_t ShiftFlags() override { return 0; }
    void SetPointer(const display::Pointer&) override {}
    void BoxAnswered(std::string_view, std::string_view, std::string_view, int) override {}

private:
    bool right_ = false;
};

// The canvas editor on a 640 x 400 canvas, as start-up brings it up, with the pen
// held down; magnified around the view's middle when asked.
class Editor {
public:
    explicit Editor(bool magnified) : platform_(pen_) {
        stylink::MakeResident(platform_);
        Initialise();
        editor = EditorState{};  // a benchmark runs more than once in the process
        u16 error = 0;
        OpenResourceFile(VELUMARK_BINARY, &error);
        u16 unused;
        SetFont(LoadResource(1001, &unused, &error));
        EditorCreate(BitmapCreate(640, 400, 0, &error), &error);
        if (magnified) {
            editor.lastPen = {300, 200};
            SetFatBits(1);
        }
        platform_.events.pen.down = true;
        SetPort(editor.window);
        SetClipRect(&editor.viewRect);
        ok_ = error == 0 && editor.fatBits == (magnified ? 1 : 0);
    }
    ~Editor() { Terminate(); }
    bool ok() const { return ok_; }

private:
    dos::Machine machine_;
    MovingPen pen_;
    stylink::Platform platform_;
    bool ok_ = false;
};

void RenderFatBitsOfTheLargestView(benchmark::State& state) {
    Editor e(true);
    if (!e.ok()) return state.SkipWithError("the editor did not come up magnified");
    for (auto _ : state) {
        RenderFatBits();
        benchmark::ClobberMemory();
    }
    state.SetLabel("544 x 288");
}

void PenStep(benchmark::State& state, bool magnified) {
    Editor e(magnified);
    if (!e.ok()) return state.SkipWithError("the editor did not come up");
    i16 x = editor.viewRect.x, y = editor.viewRect.y;
    for (auto _ : state) {
        const i16 px = x, py = y;
        TrackPenStep(&x, &y);
        PenLine(px, py, x, y);
        benchmark::ClobberMemory();
    }
}

void PenStepMagnified(benchmark::State& state) { PenStep(state, true); }
void PenStepAtActualSize(benchmark::State& state) { PenStep(state, false); }

BENCHMARK(RenderFatBitsOfTheLargestView);
BENCHMARK(PenStepMagnified);
BENCHMARK(PenStepAtActualSize);

}  // namespace
BENCHMARK_MAIN();
