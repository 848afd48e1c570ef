// The canvas editor's state for the whole run, and the small routines every part
// of the editor uses.
#pragma once

#include "src/editor/tools/tool_table.h"
#include "src/platform/types.h"

inline constexpr int kTextBufferSize = 80;

struct Point16 {
    i16 x;
    i16 y;
};

struct EditorState {
    u16 window = 0;        // the canvas window (kCanvasForm)
    u16 scratchPort = 0;   // off-screen port of the window's size
    u8* canvas = nullptr;  // the canvas `Bitmap`
    Rect areaRect{};       // the part of the window that can show the canvas
    Rect viewRect{};       // where the canvas is shown, window coordinates
    Rect canvasRect{};     // the canvas region shown: x, y is the scroll origin
    Rect penArea{};        // a pen-down inside it starts the current tool
    // The current tool, its button and its pointer shape, from the tool table;
    // EditorCreate chooses kStartTool.
    u16 tool = 0;
    u16 toolButton = 0;
    u16 toolPointer = 0;
    u16 shownPointer = 0;
    void* pointerShapes[kPointerShapeCount] = {};
    void* readoutFont = nullptr;
    u8* patternTable = nullptr;  // eight patterns of eight bytes
    u16 currentPattern = 0;
    u16 patternMode = 0;
    u16 cornerDiameter = 1000;
    u8 fatBits = 0;
    u8 pending = 0;  // the window shows drawing the canvas does not hold yet
    // What the canvas held under the view before the last action, while that
    // action is in the canvas early (a dialog went up over it) and nothing has
    // happened since: Undo puts it back. Null otherwise.
    u8* undoCopy = nullptr;
    Point16 undoOrigin{};
    u8 modified = 0;  // a commit changed the canvas since the last open, save or new picture
    Point16 lastPen{};
    void* textFont = nullptr;
    Point16 textPos{};
    // A tap placed the insertion point and typing goes there; a switch of the
    // magnified mode ends the insertion, and typing waits for the next tap.
    u8 textPlaced = 0;
    i16 textMargin = 0;
    u16 textCount = 0;
    char textBuffer[kTextBufferSize] = {};
    u8 anchorSet = 0;
    Point16 anchor{};
    Point16 lastAreaCorner{};
    Rect savedCanvasRect{};  // the normal view's `canvasRect` while magnified
    // The magnified mode: the work area (`viewRect` while the mode is on), where the
    // magnified picture is shown, the region's size in memory columns and rows of
    // the bit window, and the two ports with their pixel memory (segment and bytes
    // per memory row).
    Rect fatWorkRect{};
    Rect fatDisplayRect{};
    i16 fatCols = 0;
    i16 fatRows = 0;
    u16 bitWindow = 0;  // the work area's pixels, fatCols x fatRows
    u16 fatBuffer = 0;  // the magnified picture
    u16 bitSegment = 0;
    u16 bitPitch = 0;
    u16 bufferSegment = 0;
    u16 bufferPitch = 0;
};
extern EditorState editor;

// The smallest Rect holding both points, both included.
void RectFromPoints(Rect* r, i16 x0, i16 y0, i16 x1, i16 y1);
void UnionRect(const Rect* a, const Rect* b, Rect* out);
// Moves r inside bounds without changing its size; a rectangle larger than its
// bounds ends with its far edge on the bounds' far edge.
void ConfineRect(Rect* r, const Rect* bounds);
// Window coordinates to canvas coordinates, in place.
void WindowToCanvas(i16* x, i16* y);
