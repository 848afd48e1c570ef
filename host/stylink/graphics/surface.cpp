// Ports resolved for drawing, and drawing into them through Blit.
#include <algorithm>
#include <cstring>

#include "abi/bytes.h"
#include "host/dos/arena.h"
#include "host/dos/memory.h"
#include "host/stylink/graphics/draw.h"
#include "host/stylink/graphics/port_record.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/graphics/turned_bitmap.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/stack.h"

namespace stylink::gfx {

namespace {

// `boxes` less `cut`: each box that meets it leaves up to four pieces.
void Subtract(Boxes& boxes, Box cut) {
    Boxes out;
    for (const Box& b : boxes) {
        const Box c = Intersect(b, cut);
        if (c.Empty()) {
            out.push_back(b);
            continue;
        }
        const Box pieces[] = {
            {b.x, b.y, b.width, c.y - b.y},                       // above
            {b.x, c.Bottom(), b.width, b.Bottom() - c.Bottom()},  // below
            {b.x, c.y, c.x - b.x, c.height},                      // left
            {c.Right(), c.y, b.Right() - c.Right(), c.height},    // right
        };
        for (const Box& p : pieces)
            if (!p.Empty()) out.push_back(p);
    }
    boxes = std::move(out);
}

BitmapView ScreenMemory(const Platform& p) {
    return {dos::FarPointer(p.graphics.screenPixels), display::kScreenBytesPerRow, display::kScreenWidth,
            display::kScreenHeight};
}

// The pixel memory a port record names, when it lies inside far memory.
std::optional<BitmapView> PortMemory(const std::uint8_t* record) {
    const int width = port_record::kWidth.Get(record);
    const int height = port_record::kHeight.Get(record);
    const std::uint16_t segment = port_record::kPixels.Get(record);
    const int rowBytes = BitmapView::RowBytesFor(width);
    const std::size_t start = std::size_t{segment} * dos::kParagraph;
    if (segment == 0 || start + static_cast<std::size_t>(rowBytes) * height > dos::kArenaBytes) return std::nullopt;
    return BitmapView{dos::FarPointer(segment), rowBytes, width, height};
}

}  // namespace

std::optional<Surface> OpenSurface(Platform& p, std::uint16_t handle, Clipping clipping) {
    const std::uint8_t* record = port::Record(handle);
    if (record == nullptr) return std::nullopt;
    const std::uint16_t flags = port::Flags(record);
    Surface s;
    Box inMemory;
    if (flags & kWindowFlag) {
        const Box rect = RectAt(record, port_record::kRect);
        s.memory = ScreenMemory(p);
        s.origin = {rect.x, rect.y};
        s.bounds = {0, 0, std::max(rect.width, 0), std::max(rect.height, 0)};
        s.onScreen = true;
    } else {
        const auto memory = PortMemory(record);
        if (!memory) return std::nullopt;
        s.memory = *memory;
        if (flags & kPortOverBitmap) {
            const auto bitmap = BitmapBehindPort(port_record::kPixels.Get(record), memory->width, memory->height);
            if (bitmap && bitmap->layout.orientation != 0) {
                s.upright = std::make_shared<UprightDrawing>(p.graphics.uprightCopies.For(*bitmap));
                s.memory = s.upright->View();
            }
        }
        s.bounds = memory->Bounds();
        s.onScreen = port_record::kPixels.Get(record) == p.graphics.screenPixels;
    }
    Box local = s.bounds;
    if (clipping == Clipping::PortClip && (flags & port::kFlagClip))
        local = Intersect(local, RectAt(record, port::kClip));
    inMemory = Intersect(local.Moved(s.origin.x, s.origin.y), s.memory.Bounds());
    if (!inMemory.Empty()) s.visible.push_back(inMemory);

    if (flags & kWindowFlag) {
        // A window is covered by the shown windows in front of it, the frames and
        // title strips of form windows included; a hidden one by every shown window.
        for (std::uint16_t other : p.windows.frontToBack) {
            if (other == handle) break;
            const Box covered = CoveredRect(p, other);
            if (covered.width > 0 && covered.height > 0)
                Subtract(s.visible, {covered.x, covered.y, covered.width, covered.height});
            else if (const std::uint8_t* r = port::Record(other))
                Subtract(s.visible, RectAt(r, port_record::kRect));
        }
    }
    return s;
}

void Draw(Platform& p, const Surface& surface, Box local, const Source& source, Combine op) {
    const Box box = local.Moved(surface.origin.x, surface.origin.y);
    Source src = source;
    src.patternOrigin = surface.origin;

    // Pieces are drawn one after the other; a source in the same memory must not
    // see what earlier pieces wrote, so it is read whole first.
    std::vector<std::uint8_t> scratch;
    BitmapView copy;
    if (source.bits && surface.visible.size() > 1 && source.bits->bits == surface.memory.bits) {
        const Box from = Intersect(Box{source.at.x, source.at.y, local.width, local.height}, source.bits->Bounds());
        if (from.Empty()) return;
        copy = {nullptr, BitmapView::RowBytesFor(from.width), from.width, from.height};
        scratch.assign(static_cast<std::size_t>(copy.rowBytes) * copy.height, 0);
        copy.bits = scratch.data();
        Blit(copy, copy.Bounds(), copy.Bounds(), Source{source.bits, {from.x, from.y}}, Combine::Copy);
        src.bits = &copy;
        src.at = {source.at.x - from.x, source.at.y - from.y};
    }

    bool drew = false;
    for (const Box& clip : surface.visible) {
        if (Intersect(box, clip).Empty()) continue;
        Blit(surface.memory, box, clip, src, op);
        drew = true;
    }
    if (drew && surface.upright) surface.upright->MarkDrawn();
    if (drew && surface.onScreen) p.display.ScreenChanged();
}

void DrawSpan(Platform& p, const Surface& surface, int y, int x0, int x1, const Source& source, Combine op) {
    if (x1 < x0) std::swap(x0, x1);
    Draw(p, surface, {x0, y, x1 - x0 + 1, 1}, source, op);
}

// Copies only what the source shows: the pixels of a window that other windows
// cover are theirs, not the window's, so the destination keeps its own there.
bool CopyPortBits(Platform& p, std::uint16_t from, std::uint16_t to, Box box, Point at) {
    const auto source = OpenSurface(p, from, Clipping::Bounds);
    const auto target = OpenSurface(p, to);
    if (!source || !target) return false;
    const Box part = Intersect(box, source->bounds);
    if (part.Empty()) return true;
    const Box inMemory = part.Moved(source->origin.x, source->origin.y);
    const bool whole = source->visible.size() == 1 && Intersect(source->visible[0], inMemory) == inMemory;
    if (whole) {
        const Point dst{at.x + part.x - box.x, at.y + part.y - box.y};
        Draw(p, *target, {dst.x, dst.y, part.width, part.height}, Source{&source->memory, {inMemory.x, inMemory.y}},
             Combine::Copy);
        return true;
    }
    // Partly covered: take the part whole first, so that copying piece by piece
    // within one memory reads nothing an earlier piece wrote.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(BitmapView::RowBytesFor(part.width)) * part.height);
    const BitmapView copy{bits.data(), BitmapView::RowBytesFor(part.width), part.width, part.height};
    Blit(copy, copy.Bounds(), copy.Bounds(), Source{&source->memory, {inMemory.x, inMemory.y}}, Combine::Copy);
    for (const Box& shown : source->visible) {
        const Box piece = Intersect(shown, inMemory);
        if (piece.Empty()) continue;
        const Point dst{at.x + piece.x - inMemory.x + part.x - box.x, at.y + piece.y - inMemory.y + part.y - box.y};
        Draw(p, *target, {dst.x, dst.y, piece.width, piece.height},
             Source{&copy, {piece.x - inMemory.x, piece.y - inMemory.y}}, Combine::Copy);
    }
    return true;
}

bool FillPortMask(Platform& p, std::uint16_t mask, std::uint16_t to, Box box, Point at, const Pattern& pattern,
                  Combine op) {
    const auto source = OpenSurface(p, mask, Clipping::Bounds);
    const auto target = OpenSurface(p, to);
    if (!source || !target) return false;
    const Box part = Intersect(box, source->bounds);
    if (part.Empty()) return true;
    // The pixels the mask shows, in memory of their own and white elsewhere: read
    // whole before anything is drawn, so that a mask in the destination's memory
    // stays what it was through both passes of a Copy.
    const Box inMemory = part.Moved(source->origin.x, source->origin.y);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(BitmapView::RowBytesFor(part.width)) * part.height);
    const BitmapView shown{bits.data(), BitmapView::RowBytesFor(part.width), part.width, part.height};
    for (const Box& visible : source->visible) {
        const Box piece = Intersect(visible, inMemory);
        if (!piece.Empty())
            Blit(shown, piece.Moved(-inMemory.x, -inMemory.y), shown.Bounds(),
                 Source{&source->memory, {piece.x, piece.y}}, Combine::Copy);
    }
    const Box dst{at.x + part.x - box.x, at.y + part.y - box.y, part.width, part.height};
    const Source through{&shown, {0, 0}, &pattern};
    if (op == Combine::Copy) {
        // The pattern's white pixels too, but only under the mask: clear there first.
        Draw(p, *target, dst, Source{&shown, {0, 0}}, Combine::Clear);
        Draw(p, *target, dst, through, Combine::Or);
    } else {
        Draw(p, *target, dst, through, op);
    }
    return true;
}

Pattern CurrentPattern(const Platform& p) { return p.graphics.pattern; }

Combine PatternCombine(const Platform& p) {
    constexpr Combine kModes[] = {Combine::Copy, Combine::Clear, Combine::Xor, Combine::Or};
    return kModes[p.graphics.patternMode & 3];
}

}  // namespace stylink::gfx
