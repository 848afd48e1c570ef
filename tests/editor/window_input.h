// In-process tool tests: script lines for the canvas window, handing the next
// pen-down to the canvas window's handler as the main loop would, and the
// window's pixels as text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "abi/event_record.h"
#include "src/editor/editor.h"
#include "src/editor/events.h"
#include "src/platform/drawing.h"
#include "src/platform/events.h"
#include "src/platform/ports.h"
#include "tests/support/places.h"

namespace test {

// The canvas window lies at screen y 34.
inline constexpr int kWindowY = 34;

// A script tap at the window point (x, y): the pen goes down there and lifts, so
// that PenDown hands the handler the pen-down alone.
inline std::string Tap(int x, int y) { return places::Down({x, y + kWindowY}) + "up\n"; }

// Fetches events until the script's next pen-down and hands it to the canvas
// window's handler, which runs the tool.
inline void PenDown() {
    u8 event[kEventRecordSize] = {};
    u16 error = 0;
    for (int i = 0; i < 100 && EventTypeOf(event) != kPenDown; ++i) GetEvent(event, &error);
    ASSERT_EQ(EventTypeOf(event), kPenDown);
    u8 exitFlag = 0;
    EditorHandleEvent(event, &exitFlag, &error);
}

// The window's pixels over the box (x, y, w, h), row by row, '#' for black.
inline std::string Pixels(int x, int y, int w, int h) {
    SetPort(editor.window);
    std::string s;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) s += GetPixel(static_cast<i16>(i), static_cast<i16>(j)) ? '#' : '.';
        s += '\n';
    }
    return s;
}

}  // namespace test
