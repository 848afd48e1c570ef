// Random sequences of what a user does with the selection (marking, lifting,
// dragging, resizing, Invert, Rotate, Cut, Copy, Paste, scrolling, Undo, another
// tool) on a noise picture. After every step no pixel of the picture outside the
// places the selection has been may have changed, in the view or in the canvas;
// the view's frame stays whole; far memory holds the selection's and the
// clipboard's bitmaps beyond what it held at the start, and nothing else.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "abi/event_record.h"
#include "host/display/script.h"
#include "host/dos/machine.h"
#include "src/editor/commit.h"
#include "src/editor/events.h"
#include "src/editor/view.h"
#include "src/resources/resource_ids.h"
#include "src/selection/clipboard.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"
#include "tests/selection/selection_session.h"

namespace {

using test::Noise;

// The size of the session's canvas. The map of touched pixels and its row arithmetic depend on
// these numbers matching it.
constexpr int kCanvasWidth = 640, kCanvasHeight = 400;
constexpr int kSteps = 30;

// Runs one random walk. Step does an action and records in touched_ every place the selection
// held, and Check then compares the remaining pixels with the picture. A touched pixel stays out
// of the comparison for the rest of the walk, even after an Undo.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : random_(seed), session_(""), touched_(kCanvasWidth * kCanvasHeight) {
        // Read once the session exists, so that the canvas and all else the editor set up belong
        // to the baseline.
        startBytes_ = dos::Current().Memory().LiveBytes();
    }

    void Step() {
        // Marks the place before the action, which may put the selection down or move it. The call
        // at the end marks the place after it.
        Touch();
        // A copy, because the action may overwrite the selection's rectangle.
        const Rect before = selection.rect;
        const bool wasActive = Active();
        u16 error = 0;
        switch (Pick(11)) {
            case 0: Stroke(RandomInView(), RandomNear()); break;
            // Starts within the selection, or anywhere in the view when none is active.
            case 1: Stroke(InsideSelection(), RandomNear()); break;
            case 2: Stroke(InsideSelection(), InsideSelection(), Pick(2) == 0); break;
            case 3: InvertSelection(); break;
            case 4: RotateSelection(); break;
            case 5: CutSelection(&error); break;
            case 6: CopySelection(&error); break;
            case 7: PasteClipboard(&error); break;
            case 8: Undo(); break;
            case 9: Scroll(); break;
            default:
                SelectTool(kPencilButton);
                // The selection tool is chosen again at once, since the strokes of later steps
                // need it.
                SelectTool(kSelectionButton);
                break;
        }
        // With a selection both before and after, the pixels between the two places may have
        // changed too. A new mark elsewhere also counts as such a move, which only leaves more
        // pixels unchecked.
        if (wasActive && Active()) TouchBox(before, selection.rect);
        Touch();
    }

    // A failed ASSERT returns from this function alone, so the caller has to ask whether one
    // failed.
    void Check() {
        const test::WindowPixels window(session_.machine.platform());
        const Rect& v = editor.viewRect;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x) {
                // Adds the scroll position: with the view scrolled to canvas column 40, view
                // column 10 is canvas column 50.
                const int cx = x + editor.canvasRect.x, cy = y + editor.canvasRect.y;
                if (!Touched(cx, cy)) {
                    ASSERT_EQ(window.Black(v.x + x, v.y + y), Noise(cx, cy)) << "view at canvas " << cx << "," << cy;
                }
            }
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x)
                if (!Touched(x, y)) {
                    ASSERT_EQ(test::CanvasBlack(x, y), Noise(x, y)) << "canvas " << x << "," << y;
                }
        // Runs from one pixel left of the view to one pixel right of it, so the frame's corners
        // are included.
        for (int x = v.x - 1; x <= v.x + v.width; ++x) {
            ASSERT_TRUE(window.Black(x, v.y - 1)) << "frame above the view at " << x;
            ASSERT_TRUE(window.Black(x, v.y + v.height)) << "frame below the view at " << x;
        }
        // An exact match, so a block freed too often or too early fails here as well as one left
        // behind. A missing bitmap counts as 0.
        ASSERT_EQ(dos::Current().Memory().LiveBytes(),
                  startBytes_ + BlockBytes(selection.bitmap) + BlockBytes(selection.clipboard))
            << "a bitmap leaked";
        if (Active() && selection.bitmap != nullptr) {
            // Edits that change the rectangle, such as Rotate swapping its sides, must change the
            // bitmap along with it.
            ASSERT_EQ(BitmapWidth(selection.bitmap), selection.rect.width);
            ASSERT_EQ(BitmapHeight(selection.bitmap), selection.rect.height);
        }
    }

private:
    static constexpr u16 kPencilButton = 0x800f, kSelectionButton = 0x8012;

    // Gives 0 to n - 1; n must be above 0.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // Both ends can come up: Between(-40, 40) is -40 plus one of 81 values.
    int Between(int low, int high) { return low + Pick(high - low + 1); }
    static std::size_t BlockBytes(const Bitmap* b) {
        dos::Arena& arena = dos::Current().Memory();
        // Asks the arena for the block's size instead of working it out from the width and height,
        // so it is counted the way the live bytes are.
        return b == nullptr ? 0 : arena.BlockBytes(arena.SegmentOf(b));
    }
    static bool Active() { return selection.state == kSelectionFloating || selection.state == kSelectionMarked; }

    Point16 RandomInView() {
        const Rect& v = editor.viewRect;
        return {static_cast<i16>(Between(v.x, v.x + v.width - 1)), static_cast<i16>(Between(v.y, v.y + v.height - 1))};
    }
    // Anywhere in the view or a little beyond it.
    Point16 RandomNear() {
        const Rect& v = editor.viewRect;
        return {static_cast<i16>(Between(v.x - 30, v.x + v.width + 30)),
                static_cast<i16>(Between(v.y - 30, v.y + v.height + 30))};
    }
    Point16 InsideSelection() {
        const Rect& r = selection.rect;
        if (!Active() || r.width <= 0 || r.height <= 0) return RandomInView();
        return {static_cast<i16>(Between(r.x, r.x + r.width - 1)), static_cast<i16>(Between(r.y, r.y + r.height - 1))};
    }

    // The pen stays on the screen, below which the window reaches.
    static Point16 OnScreen(Point16 p) {
        const auto clamp = [](int v, int high) { return static_cast<i16>(v < 0 ? 0 : v > high ? high : v); };
        // Down and Move add kWindowY to the row, so the limit is lowered by as much and the pen's
        // last screen row is 399.
        return {clamp(p.x, 639), clamp(p.y, 399 - test::kWindowY)};
    }

    void Stroke(Point16 from, Point16 to, bool shift = false) {
        from = OnScreen(from);
        to = OnScreen(to);
        // States the shift key in both cases, so that a key held for an earlier stroke does not
        // carry over into this one. The halfway move makes a drag pass through a place between its
        // ends.
        const std::string text = std::string(shift ? "shift down\n" : "shift up\n") + test::Down(from.x, from.y) +
                                 test::Move((from.x + to.x) / 2, (from.y + to.y) / 2) + test::Move(to.x, to.y) + "up\n";
        auto parsed = display::ParseScript(text);
        ASSERT_TRUE(std::holds_alternative<std::vector<display::ScriptLine>>(parsed))
            << text << std::get<display::ScriptError>(parsed).message;
        // The lines have to be in the display's script before PenDown runs the stroke.
        session_.machine.display().Append(std::get<std::vector<display::ScriptLine>>(std::move(parsed)));
        test::PenDown();
        // Every stroke that starts outside the view ends up as an event; the
        // selection's place during it lies within its rectangles before and after.
    }

    void Scroll() {
        u8 event[kEventRecordSize] = {};
        SetEventType(event, kScrollTracking);
        const bool vertical = Pick(2) == 0;
        SetEventControl(event, vertical ? kVerticalBar : kHorizontalBar);
        const i16 origin = vertical ? editor.canvasRect.y : editor.canvasRect.x;
        // The new position is not held to the canvas: from origin 10 it can be -30, and the editor
        // has to cope with that.
        SetScrollValues(event, origin, static_cast<i16>(origin + Between(-40, 40)));
        u8 exitFlag = 0;
        u16 error = 0;
        EditorHandleEvent(event, &exitFlag, &error);
    }

    bool Touched(int x, int y) const { return touched_[static_cast<std::size_t>(y) * kCanvasWidth + x]; }
    void TouchWindowRect(const Rect& r) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                // Uses the scroll position of the moment, so a place must be marked before the
                // view scrolls away from it. Step's first Touch does that.
                const int cx = x - editor.viewRect.x + editor.canvasRect.x,
                          cy = y - editor.viewRect.y + editor.canvasRect.y;
                // A selection can reach past the canvas. Without this test, column -1 of row 3
                // would give index 1919, the last pixel of row 2.
                if (cx >= 0 && cx < kCanvasWidth && cy >= 0 && cy < kCanvasHeight)
                    touched_[static_cast<std::size_t>(cy) * kCanvasWidth + cx] = true;
            }
    }
    void Touch() {
        if (Active()) TouchWindowRect(selection.rect);
    }
    // A drag or resize passes only through rectangles inside the box of the first
    // and the last.
    void TouchBox(const Rect& a, const Rect& b) {
        Rect box;
        UnionRect(&a, &b, &box);
        TouchWindowRect(box);
    }

    std::mt19937 random_;
    test::SelectionSession session_;
    // One flag for each canvas pixel, row after row; flags are set and never cleared.
    std::vector<bool> touched_;
    std::size_t startBytes_ = 0;
};

TEST(SelectionSequences, RandomStepsLoseNoPixelOutsideTheSelectionAndLeakNothing) {
    // Each seed starts a new editor and gives 30 steps, 360 in all.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Sequence s(seed);
        for (int step = 0; step < kSteps; ++step) {
            s.Step();
            s.Check();
            if (::testing::Test::HasFatalFailure()) {
                // Names the seed and step, with which the same walk can be repeated. Stopping here
                // keeps the same damage from being reported again at each later step.
                ADD_FAILURE() << "seed " << seed << ", step " << step;
                return;
            }
        }
    }
}

}  // namespace
