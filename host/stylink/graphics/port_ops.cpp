// Ports and bits: off-screen ports, the current port, clip rects and CopyBits.
#include <cstring>

#include "abi/bytes.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/graphics/draw.h"
#include "host/stylink/graphics/ops.h"
#include "host/stylink/graphics/port_record.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

constexpr std::uint32_t kRecordParagraphs = port_record::kBytes / dos::kParagraph;

// An off-screen port: record and white pixel memory in one block, the pixels four
// paragraphs in, so that freeing the record (DisposePort, or FreeBlock of its
// GetWindowInfo) frees both. Both kinds lay out rows along the width: the screen's
// orientation is 0.
std::uint16_t NewPort(Platform&, std::int16_t width, std::int16_t height, std::uint8_t kind, std::uint16_t* error) {
    if (width <= 0 || height <= 0) {
        *error = kErrInvalidData;
        return 0;
    }
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(gfx::BitmapView::RowBytesFor(width)) * height;
    const dos::Segment block = dos::AllocMemory(port_record::kBytes + pixelBytes, error);
    if (block == 0) return 0;
    const auto pixels = static_cast<std::uint16_t>(block + kRecordParagraphs);
    std::memset(dos::FarPointer(pixels), 0, pixelBytes);
    std::uint8_t* record = dos::FarPointer(block);
    port::InitPortRecord(record, width, height, pixels, kPortFlag | port::kFlagOwnPixels);
    port::kKind.Set(record, kind);
    return block;
}

// Releases a port record (and the pixels of a NewPort port). The screen and
// windows are not the caller's to dispose of. The flags byte has no meaning here.
void DisposePort(Platform& p, std::uint16_t handle, std::uint8_t, std::uint16_t* error) {
    const std::uint8_t* record = port::Record(handle);
    if (record == nullptr || handle == p.graphics.screenPort || (port::Flags(record) & kWindowFlag)) {
        *error = kErrInvalidHandle;
        return;
    }
    if (p.graphics.currentPort == handle) p.graphics.currentPort = p.graphics.screenPort;
    dos::FreeMemory(handle, error);
}

void SetPort(Platform& p, std::uint16_t handle) {
    if (port::Record(handle) != nullptr) p.graphics.currentPort = handle;
}

std::uint16_t GetPort(Platform& p) { return p.graphics.currentPort; }

std::uint16_t GetScreenPort(Platform& p) { return p.graphics.screenPort; }

// The Rect at offset 8: (0, 0, width, height) for a port, the place on the screen
// for a window; all zero for a handle that is neither.
void GetPortRect(Platform&, std::uint16_t handle, void* rect) {
    const std::uint8_t* record = port::Record(handle);
    gfx::WriteRect(rect, record ? gfx::RectAt(record, port_record::kRect) : gfx::Box{});
}

void GetPortSize(Platform& p, std::int16_t* width, std::int16_t* height) {
    const auto s = gfx::OpenSurface(p, p.graphics.currentPort);
    if (width) *width = static_cast<std::int16_t>(s ? s->bounds.width : 0);
    if (height) *height = static_cast<std::int16_t>(s ? s->bounds.height : 0);
}

std::uint8_t* GetWindowInfo(Platform&, std::uint16_t handle) { return port::Record(handle); }

// The clip of the current port, in its own coordinates. A null Rect clips to the
// whole port again.
void SetClipRect(Platform& p, const void* rect) {
    std::uint8_t* record = port::Record(p.graphics.currentPort);
    if (record == nullptr) return;
    const auto box = gfx::ReadRect(rect);
    std::uint16_t flags = port::Flags(record) & ~port::kFlagClip;
    if (box) {
        gfx::PutRect(record, port::kClip, *box);
        flags |= port::kFlagClip;
    }
    port_record::kFlags.Set(record, flags);
}

void GetClipRect(Platform& p, void* rect) {
    const std::uint8_t* record = port::Record(p.graphics.currentPort);
    const auto s = gfx::OpenSurface(p, p.graphics.currentPort);
    if (record == nullptr || !s) return gfx::WriteRect(rect, {});
    gfx::WriteRect(rect, (port::Flags(record) & port::kFlagClip) ? gfx::RectAt(record, port::kClip) : s->bounds);
}

void CopyBits(Platform& p, std::uint16_t from, std::uint16_t to, const void* rect, std::int16_t x, std::int16_t y) {
    if (const auto box = gfx::ReadRect(rect)) gfx::CopyPortBits(p, from, to, *box, {x, y});
}

// Every change reaches the display as it is made (the backend presents at most
// once a frame), so the bracket around a burst of drawing has nothing to do.
void BeginDrawing(Platform&) {}
void EndDrawing(Platform&) {}

}  // namespace

void RegisterPortOps(OpTable& t) {
    t.Add<op::NewPort>(NewPort);
    t.Add<op::DisposePort>(DisposePort);
    t.Add<op::SetPort>(SetPort);
    t.Add<op::GetPort>(GetPort);
    t.Add<op::GetScreenPort>(GetScreenPort);
    t.Add<op::GetPortRect>(GetPortRect);
    t.Add<op::GetPortSize>(GetPortSize);
    t.Add<op::GetWindowInfo>(GetWindowInfo);
    t.Add<op::SetClipRect>(SetClipRect);
    t.Add<op::GetClipRect>(GetClipRect);
    t.Add<op::CopyBits>(CopyBits);
    t.Add<op::BeginDrawing>(BeginDrawing);
    t.Add<op::EndDrawing>(EndDrawing);
}

}  // namespace stylink
