/*
 * Keeps the palette's tools in one constant table that both lookups read, one by tool number and
 * one by button. Most rows run a shared tool directly. The wrappers here first change the pen or
 * pattern, let the shared tool run until the pen lifts, and then put the setting back, so the next
 * tool draws with the user's choices.
 */
#include "src/editor/tools/tool_table.h"

#include <iterator>

#include "src/editor/dispatch.h"
#include "src/editor/editor.h"
#include "src/editor/fat_bits.h"
#include "src/editor/selection_hooks.h"
#include "src/editor/tools/flood_fill.h"
#include "src/editor/tools/text.h"
#include "src/editor/tools/tools.h"
#include "src/platform/patterns.h"
#include "src/platform/ports.h"
#include "src/resources/resource_ids.h"

namespace {

constexpr u16 kWhitePattern = 1;
constexpr i16 kEraserSize = 16;
// The magnified display shows each pixel eight times, so a quarter of that covers
// the same width on the screen.
constexpr i16 kMagnifiedEraserSize = 2;

// A brush stroke in white, mode 0, whatever the chosen pattern, mode and size.
void EraserTool(i16 x, i16 y) {
    SetPattern(editor.patternTable + 8 * kWhitePattern);
    SetPatternMode(0);
    // SetPenSize hands back the size it replaces, which is restored after the stroke. The pattern
    // and mode come back from the editor's own fields instead.
    const i16 size = SetPenSize(editor.fatBits ? kMagnifiedEraserSize : kEraserSize);
    BrushTool(x, y);
    SetPenSize(size);
    SetPatternMode(editor.patternMode);
    SetPattern(editor.patternTable + 8 * editor.currentPattern);
}

// Filled and outlined figures share ShapeTool: only the pen size differs, and a corner of 0 gives
// square corners.
void FilledShape(i16 x, i16 y, u16 corner) {
    const i16 size = SetPenSize(kSolidPenSize);
    ShapeTool(x, y, corner);
    SetPenSize(size);
}

void FilledRectTool(i16 x, i16 y) { FilledShape(x, y, 0); }
void FilledRoundRectTool(i16 x, i16 y) { FilledShape(x, y, editor.cornerDiameter); }
void RectTool(i16 x, i16 y) { ShapeTool(x, y, 0); }
void RoundRectTool(i16 x, i16 y) { ShapeTool(x, y, editor.cornerDiameter); }

void ScrollingTool(i16 x, i16 y) {
    HandTool(x, y);
    editor.pending = 0;  // it only repainted the view from the canvas
}

void FillTool(i16 x, i16 y) {
    FloodFill(x, y);
    // The magnified picture is rebuilt from the work area, so this has to follow the fill.
    if (editor.fatBits) RenderFatBits();
}

// In the order of their numbers.
constexpr Tool kTools[] = {
    {kPencilTool, kPencilButton, kPencilPointer, PencilTool},
    {kEraserTool, kEraserButton, kEraserPointer, EraserTool},
    {kSelectionTool, kSelectionButton, kCrossPointer, SelectionTool},
    {kLineTool, kLineButton, kCrossPointer, LineTool},
    {kFilledRectTool, kFilledRectButton, kCrossPointer, FilledRectTool},
    {kFilledRoundRectTool, kFilledRoundRectButton, kCrossPointer, FilledRoundRectTool},
    {kRectTool, kRectButton, kCrossPointer, RectTool},
    {kRoundRectTool, kRoundRectButton, kCrossPointer, RoundRectTool},
    {kBrushTool, kBrushButton, kCrossPointer, BrushTool},
    {kHandTool, kHandButton, kCrossPointer, ScrollingTool},
    {kSprayTool, kSprayButton, kCrossPointer, SprayTool},
    {kTextTool, kTextButton, kIBeamPointer, TextTool},
    {kFillTool, kFillButton, kCrossPointer, FillTool},
};

// Checked at compile time because ToolNumbered indexes the table directly: a row out of place
// would hand back another tool.
constexpr bool InNumberOrder() {
    for (u16 i = 0; i < std::size(kTools); ++i)
        if (kTools[i].number != i) return false;
    return true;
}
static_assert(InNumberOrder(), "a tool's number is its place in the table");

}  // namespace

// With 13 rows, numbers 0 to 12 find a tool and 13 upwards give null.
const Tool* ToolNumbered(u16 number) { return number < std::size(kTools) ? &kTools[number] : nullptr; }

const Tool* ToolOfButton(u16 button) {
    for (const Tool& t : kTools)
        if (t.button == button) return &t;
    return nullptr;
}
