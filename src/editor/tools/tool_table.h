// The palette's tools, in one table: each tool's number (`editor.tool`), its
// button in the canvas window, the pointer shape shown over the view while it is
// chosen, and what a pen-down in the view runs. The editor starts with kStartTool.
#pragma once

#include "src/platform/types.h"

// Indexes into `editor.pointerShapes`: 0 is the platform's own pointer, kept at
// start-up; 1 to 5 are cursor resources.
enum PointerShape : u16 {
    kPlatformPointer,
    kPencilPointer,
    kEraserPointer,
    kCrossPointer,
    kIBeamPointer,
    kBorderPointer,  // over a selection's border band, which resizes it
    kPointerShapeCount,
};

enum ToolNumber : u16 {
    kPencilTool,
    kEraserTool,
    kSelectionTool,
    kLineTool,
    kFilledRectTool,
    kFilledRoundRectTool,
    kRectTool,
    kRoundRectTool,
    kBrushTool,
    kHandTool,
    kSprayTool,
    kTextTool,
    kFillTool,
};

inline constexpr u16 kStartTool = kBrushTool;

struct Tool {
    u16 number;
    u16 button;
    u16 pointer;
    // Runs from the pen-down point (window coordinates) until the pen lifts, as
    // DispatchTool sets it up.
    void (*run)(i16 x, i16 y);
};

// The tool with that number, or null.
const Tool* ToolNumbered(u16 number);
// The tool chosen with that button, or null for the palette's other controls.
const Tool* ToolOfButton(u16 button);
