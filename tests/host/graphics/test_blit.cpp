// The one drawing routine against a pixel-by-pixel reference, on random small
// bitmaps: every path (solid and pattern fills, aligned and shifted copies, the
// general path), every mode, clipping at all edges, and sources that overlap the
// destination in the same or in differently laid-out memory.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/stylink/graphics/draw.h"

namespace {

using stylink::gfx::BitmapView;
using stylink::gfx::Blit;
using stylink::gfx::Box;
using stylink::gfx::Combine;
using stylink::gfx::Paths;
using stylink::gfx::Pattern;
using stylink::gfx::Point;
using stylink::gfx::Source;

bool Get(const BitmapView& v, int x, int y) {
    const std::uint8_t* w = v.bits + y * v.rowBytes + 2 * (x >> 4);
    return ((w[0] | (w[1] << 8)) >> (15 - (x & 15))) & 1;
}

void Put(const BitmapView& v, int x, int y, bool black) {
    std::uint8_t* w = v.bits + y * v.rowBytes + 2 * (x >> 4);
    unsigned word = w[0] | (w[1] << 8);
    const unsigned bit = 0x8000u >> (x & 15);
    word = black ? word | bit : word & ~bit;
    w[0] = static_cast<std::uint8_t>(word);
    w[1] = static_cast<std::uint8_t>(word >> 8);
}

// What Blit means, one pixel at a time. The source is read from `before`, a copy
// of the memory taken before anything was written.
void Reference(const BitmapView& target, Box box, Box clip, const Source& src, Combine op, const BitmapView* before) {
    for (int y = box.y; y < box.Bottom(); ++y) {
        for (int x = box.x; x < box.Right(); ++x) {
            if (!clip.Contains(x, y) || !target.Bounds().Contains(x, y)) continue;
            bool s = true;
            if (src.bits) {
                const int sx = src.at.x + x - box.x, sy = src.at.y + y - box.y;
                if (!src.bits->Bounds().Contains(sx, sy)) continue;
                s = Get(*before, sx, sy);
            }
            if (src.pattern) {
                const int px = (x - src.patternOrigin.x) & 7, py = (y - src.patternOrigin.y) & 7;
                s = s && ((src.pattern->rows[py] >> (7 - px)) & 1);
            }
            const bool d = Get(target, x, y);
            bool r = d;
            switch (op) {
                case Combine::Copy: r = s; break;
                case Combine::Or: r = d || s; break;
                case Combine::Clear: r = d && !s; break;
                case Combine::Xor: r = d != s; break;
            }
            Put(target, x, y, r);
        }
    }
}

enum class SourceKind { None, Other, Same, SameBytesOtherLayout };

struct Case {
    std::vector<std::uint8_t> memory;  // the target's bytes (and the source's when shared)
    std::vector<std::uint8_t> other;
    BitmapView target, source;
    Box box, clip;
    SourceKind kind;
    Point at;
    bool patterned;
    Pattern pattern;
    Point patternOrigin;
    Combine op;
};

// Any box and source; or, for `wholeRows`, copies over whole rows of the target,
// often tall, from sources with rows as long, shifted by a few pixels as a
// scroll is: the shifted path takes the inner words of such rows as one run.
Case RandomCase(std::mt19937& rng, bool wholeRows) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Case c;
    // Wide enough now and then for rows of several whole blocks of the shifted path.
    const int width = in(1, in(0, 3) == 0 ? 320 : 80);
    const int tall = wholeRows && in(0, 2) == 0 ? 150 : 12, height = in(1, tall);
    c.target = {nullptr, BitmapView::RowBytesFor(width) + 2 * in(0, 1), width, height};
    c.memory.resize(static_cast<std::size_t>(c.target.rowBytes) * height + 64);
    for (auto& b : c.memory) b = static_cast<std::uint8_t>(rng());
    c.target.bits = c.memory.data();

    c.kind = static_cast<SourceKind>(in(0, 3));
    if (c.kind == SourceKind::Other) {
        const int w = wholeRows ? in(1, 8 * c.target.rowBytes) : in(1, 320), h = in(1, tall);
        c.source = {nullptr, wholeRows ? c.target.rowBytes : BitmapView::RowBytesFor(w), w, h};
        c.other.resize(static_cast<std::size_t>(c.source.rowBytes) * h);
        for (auto& b : c.other) b = static_cast<std::uint8_t>(rng());
        c.source.bits = c.other.data();
    } else if (c.kind == SourceKind::Same) {
        c.source = c.target;
    } else if (c.kind == SourceKind::SameBytesOtherLayout) {
        const int w = in(1, 40);
        c.source = {c.memory.data() + 2 * in(0, 3), BitmapView::RowBytesFor(w), w,
                    static_cast<int>((c.memory.size() - 8) / BitmapView::RowBytesFor(w))};
    }
    c.box = {in(-20, width + 4), in(-4, height + 2), in(0, width + 24), in(0, 14)};
    if (in(0, 3) == 0) c.box = {in(-20, 8), c.box.y, in(width / 2, width + 24), c.box.height};  // most of a row
    c.clip =
        in(0, 2) == 0 ? Box{-100, -100, 400, 400} : Box{in(-4, width), in(-4, height), in(0, width + 10), in(0, 14)};
    c.at = {in(-20, 320), in(-4, 12)};
    if (in(0, 2) == 0) c.at.x = c.box.x + 16 * in(-2, 2);  // word-aligned copies
    if (wholeRows) {
        c.box = {in(-3, 0), in(-4, 2), width + in(0, 20), height + in(-2, 4)};
        c.clip = {-100, -100, 400, 400};
        c.at = {c.box.x + in(-17, 17), c.box.y + in(-4, 4)};
    }
    if (c.kind == SourceKind::Same && in(0, 1) == 0) c.at.y = c.box.y;  // along the same rows
    c.patterned = in(0, 1) == 1;
    for (auto& r : c.pattern.rows) r = static_cast<std::uint8_t>(rng());
    c.patternOrigin = {in(-9, 9), in(-9, 9)};
    c.op = static_cast<Combine>(in(0, 3));
    return c;
}

// Blit of `base` on every path against the reference; false after a difference.
bool MatchesTheReference(const Case& base, int n) {
    for (Paths paths : {Paths::Fast, Paths::Narrow, Paths::GeneralOnly}) {
        Case actual = base, expected = base;
        for (Case* c : {&actual, &expected}) {
            c->target.bits = c->memory.data();
            if (c->kind == SourceKind::Other) c->source.bits = c->other.data();
            if (c->kind == SourceKind::Same) c->source = c->target;
            if (c->kind == SourceKind::SameBytesOtherLayout)
                c->source.bits = c->memory.data() + (base.source.bits - base.memory.data());
        }
        std::vector<std::uint8_t> before = expected.kind == SourceKind::Other ? expected.other : expected.memory;
        BitmapView frozen = expected.source;
        if (expected.kind == SourceKind::Other)
            frozen.bits = before.data();
        else if (expected.kind != SourceKind::None)
            frozen.bits = before.data() + (expected.source.bits - expected.memory.data());
        const auto source = [](const Case& c) {
            return Source{c.kind == SourceKind::None ? nullptr : &c.source, c.at, c.patterned ? &c.pattern : nullptr,
                          c.patternOrigin};
        };
        Reference(expected.target, expected.box, expected.clip, source(expected), expected.op, &frozen);
        Blit(actual.target, actual.box, actual.clip, source(actual), actual.op, paths);
        EXPECT_EQ(actual.memory, expected.memory)
            << "case " << n << " paths " << static_cast<int>(paths) << " kind " << static_cast<int>(base.kind) << " op "
            << static_cast<int>(base.op) << " box " << base.box.x << "," << base.box.y << " " << base.box.width << "x"
            << base.box.height << " at " << base.at.x << "," << base.at.y;
        if (actual.memory != expected.memory) return false;
    }
    return true;
}

TEST(Blit, EveryPathMatchesThePixelReference) {
    std::mt19937 rng(20261222);
    for (int n = 0; n < 30000; ++n) {
        if (!MatchesTheReference(RandomCase(rng, false), n)) return;
    }
}

TEST(Blit, ShiftedWholeRowsMatchThePixelReference) {
    std::mt19937 rng(16);
    for (int n = 0; n < 3000; ++n) {
        if (!MatchesTheReference(RandomCase(rng, true), n)) return;
    }
}

TEST(Blit, WholeRowsOfTheSameWidthMoveAsOneBlock) {
    // Word-wide views copied whole, within themselves and between two views.
    std::mt19937 rng(5);
    for (int dy : {-3, -1, 0, 2, 5}) {
        for (bool same : {true, false}) {
            std::vector<std::uint8_t> memory(8 * 10), other(8 * 10);
            for (auto& b : memory) b = static_cast<std::uint8_t>(rng());
            for (auto& b : other) b = static_cast<std::uint8_t>(rng());
            std::vector<std::uint8_t> expectedMemory = memory;
            const BitmapView target{memory.data(), 8, 64, 10};
            const BitmapView source = same ? target : BitmapView{other.data(), 8, 64, 10};
            const BitmapView expected{expectedMemory.data(), 8, 64, 10};
            std::vector<std::uint8_t> before = same ? memory : other;
            const BitmapView frozen{before.data(), 8, 64, 10};
            const Box all{0, 0, 64, 10};
            Reference(expected, all, all, Source{&source, {0, dy}}, Combine::Copy, &frozen);
            Blit(target, all, all, Source{&source, {0, dy}}, Combine::Copy);
            EXPECT_EQ(memory, expectedMemory) << dy << (same ? " same" : " other");
        }
    }
}

TEST(Blit, BoxesIntersect) {
    const struct {
        Box a, b, common;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 0}},
        {{-5, -5, 10, 10}, {0, 0, 640, 400}, {0, 0, 5, 5}},
        {{3, 3, 0, 4}, {0, 0, 10, 10}, {3, 3, 0, 0}},
    };
    for (const auto& c : cases) {
        const Box got = Intersect(c.a, c.b);
        EXPECT_EQ(got.Empty(), c.common.Empty());
        if (!c.common.Empty()) {
            EXPECT_EQ(got, c.common);
        }
    }
}

}  // namespace
