// In-process selection tests: the real editor on a noise picture with the menu
// bar built, the selection tool chosen, script lines in window coordinates, and
// the window's and the canvas's pixels compared with the picture.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "abi/event_record.h"
#include "src/editor/commit.h"
#include "src/editor/editor.h"
#include "src/menu/menu.h"
#include "src/menu/menu_bar.h"
#include "src/platform/drawing.h"
#include "src/platform/ports.h"
#include "src/selection/selection.h"
#include "src/shell/shell.h"
#include "tests/editor/window_input.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor.h"
#include "tests/support/menus.h"
#include "tests/support/picture.h"

namespace test {

inline std::string Down(int x, int y) {
    return "down " + std::to_string(x) + " " + std::to_string(y + kWindowY) + "\n";
}
inline std::string Move(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y + kWindowY) + "\n";
}
// Down at the first point, one move to the second, up there.
inline std::string Stroke(int x0, int y0, int x1, int y1) { return Down(x0, y0) + Move(x1, y1) + "up\n"; }

struct SelectionSession {
    explicit SelectionSession(const std::string& script) : machine(script) {
        BuildMenuBar(4000);
        EnableCommandRange(15, 21, 0);
        for (int y = 0; y < BitmapHeight(editor.canvas); ++y)
            for (int x = 0; x < BitmapWidth(editor.canvas); ++x) SetBitmapBlack(editor.canvas, x, y, Noise(x, y));
        RefreshView();
        editor.tool = 2;
    }
    EditorMachine machine;
};

// The window point of canvas point (x, y) while the view of a 640 x 400 canvas
// shows it from its top-left.
inline constexpr int kViewLeft = 64, kViewTop = 46;
constexpr int WX(int canvasX) { return kViewLeft + canvasX; }
constexpr int WY(int canvasY) { return kViewTop + canvasY; }

inline bool InBox(int x, int y, int left, int top, int w, int h) {
    return x >= left && x < left + w && y >= top && y < top + h;
}

// The menu command as the main loop hands it on.
inline void MenuCommand(u16 command) {
    u8 event[kEventRecordSize] = {};
    SetEventType(event, kMenuCommandEvent);
    SetMenuChoice(event, 1, 0, command);
    DispatchMenuCommand(event);
}

// The canvas window's pixels, read from the screen at once.
class WindowPixels {
public:
    explicit WindowPixels(const stylink::Platform& platform) : bits_(ScreenBits(platform)) {
        GetPortRect(editor.window, &rect_);
    }
    bool Black(int x, int y) const { return ScreenBlack(bits_, x + rect_.x, y + rect_.y); }

private:
    std::vector<std::uint8_t> bits_;
    Rect rect_{};
};

inline bool WindowBlack(int x, int y) {
    const u16 port = GetPort();
    SetPort(editor.window);
    const bool black = GetPixel(static_cast<i16>(x), static_cast<i16>(y)) != 0;
    SetPort(port);
    return black;
}

inline bool CanvasBlack(int x, int y) { return BitmapBlack(editor.canvas, x, y); }

inline bool CommandEnabled(u16 command) {
    for (const DropDownMenu& m : menu.bar.menus)
        for (const MenuItem& item : m.items)
            if (item.command == command) return item.enabled != 0;
    return false;
}

// A pixel of the view that differs from `want`(canvas x, canvas y), or none.
template <typename Want>
::testing::AssertionResult ViewShows(SelectionSession& s, Want want) {
    const WindowPixels window(s.machine.platform());
    for (int y = 0; y < editor.viewRect.height; ++y)
        for (int x = 0; x < editor.viewRect.width; ++x)
            if (window.Black(editor.viewRect.x + x, editor.viewRect.y + y) != want(x, y))
                return ::testing::AssertionFailure() << "canvas point " << x << "," << y;
    return ::testing::AssertionSuccess();
}

template <typename Want>
::testing::AssertionResult CanvasHolds(Want want) {
    for (int y = 0; y < BitmapHeight(editor.canvas); ++y)
        for (int x = 0; x < BitmapWidth(editor.canvas); ++x)
            if (CanvasBlack(x, y) != want(x, y))
                return ::testing::AssertionFailure() << "canvas point " << x << "," << y;
    return ::testing::AssertionSuccess();
}

}  // namespace test
