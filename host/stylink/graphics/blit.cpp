// Blit: one pass over the destination's words, row by row. The general path reads
// every source word through a bounds-checked funnel shift, for any alignment,
// pattern and mode. Tried first: solid and pattern fills (a constant word per
// row), word-aligned copies (no shift; plain Copy rows move as bytes, whole
// screens as one block) and unaligned copies whose inner words skip the bounds
// checks and go sixteen or eight at a time, across the row ends for whole rows.
#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

#include "host/stylink/graphics/draw.h"

namespace stylink::gfx {

namespace {

// Words are little-endian in memory whatever the host; on a little-endian host
// these are single moves.
inline std::uint16_t Load(const std::uint8_t* p) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    if constexpr (std::endian::native == std::endian::big) v = static_cast<std::uint16_t>(v << 8 | v >> 8);
    return v;
}
inline void Store(std::uint8_t* p, std::uint16_t v) {
    if constexpr (std::endian::native == std::endian::big) v = static_cast<std::uint16_t>(v << 8 | v >> 8);
    std::memcpy(p, &v, 2);
}

template <Combine Op>
inline void Put(std::uint8_t* p, std::uint16_t s, std::uint16_t mask) {
    const std::uint16_t d = Load(p);
    s &= mask;
    if constexpr (Op == Combine::Copy)
        Store(p, static_cast<std::uint16_t>((d & ~mask) | s));
    else if constexpr (Op == Combine::Or)
        Store(p, d | s);
    else if constexpr (Op == Combine::Clear)
        Store(p, static_cast<std::uint16_t>(d & ~s));
    else
        Store(p, d ^ s);
}

// The destination words one row of the box touches, with the masks of the pixels
// inside the box in the first and the last word.
struct Words {
    int first;
    int last;
    std::uint16_t firstMask;
    std::uint16_t lastMask;
};

Words WordsOf(int x0, int x1) {
    Words w{x0 >> 4, (x1 - 1) >> 4, static_cast<std::uint16_t>(0xffffu >> (x0 & 15)),
            static_cast<std::uint16_t>(0xffffu << (15 - ((x1 - 1) & 15)))};
    if (w.first == w.last) w.firstMask = w.lastMask = w.firstMask & w.lastMask;
    return w;
}

// The pattern's 16 pixels for memory row y, valid for every word (16 is a multiple
// of the pattern's width): row byte turned right by the origin's phase, doubled.
std::uint16_t PatternWord(const Pattern* pattern, Point origin, int y) {
    if (pattern == nullptr) return 0xffff;
    const unsigned b = pattern->rows[static_cast<unsigned>(y - origin.y) & 7];
    const unsigned n = static_cast<unsigned>(origin.x) & 7;
    const unsigned r = ((b >> n) | (b << (8 - n))) & 0xff;
    return static_cast<std::uint16_t>(r << 8 | r);
}

// Source bits [p, p + 16) of a row of `words` words; pixels outside the row read 0.
inline std::uint16_t FetchChecked(const std::uint8_t* row, int words, int p) {
    const int i = p >> 4;
    const int s = p & 15;
    const std::uint32_t hi = (i >= 0 && i < words) ? Load(row + 2 * i) : 0;
    const std::uint32_t lo = (s != 0 && i + 1 >= 0 && i + 1 < words) ? Load(row + 2 * (i + 1)) : 0;
    return static_cast<std::uint16_t>(((hi << 16 | lo) << s) >> 16);
}

// Everything a row loop needs, resolved once per Blit.
struct Job {
    const BitmapView* target;
    Box box;                 // clipped, target coordinates
    const BitmapView* bits;  // may be a private copy of the caller's source
    Point delta;             // source pixel = target pixel + delta
    const Pattern* pattern;
    Point patternOrigin;
    bool upward;    // rows from the bottom: the source lies above in the same memory
    bool leftward;  // words from the right: the source lies left in the same row
    bool separate;  // the source shares no memory with the target
    bool wide;      // the host's widest vector instructions may be used
};

template <Combine Op>
void GeneralRows(const Job& j) {
    const Words w = WordsOf(j.box.x, j.box.Right());
    const int words = j.bits ? j.bits->rowBytes / 2 : 0;
    for (int k = 0; k < j.box.height; ++k) {
        const int y = j.upward ? j.box.Bottom() - 1 - k : j.box.y + k;
        std::uint8_t* row = j.target->bits + static_cast<std::ptrdiff_t>(y) * j.target->rowBytes;
        const std::uint8_t* src =
            j.bits ? j.bits->bits + static_cast<std::ptrdiff_t>(y + j.delta.y) * j.bits->rowBytes : nullptr;
        const std::uint16_t pat = PatternWord(j.pattern, j.patternOrigin, y);
        for (int n = 0; n <= w.last - w.first; ++n) {
            const int i = j.leftward ? w.last - n : w.first + n;
            const std::uint16_t mask = i == w.first ? w.firstMask : i == w.last ? w.lastMask : 0xffff;
            const std::uint16_t s = src ? FetchChecked(src, words, 16 * i + j.delta.x) : 0xffff;
            Put<Op>(row + 2 * i, s & pat, mask);
        }
    }
}

template <Combine Op>
void FillRows(const Job& j) {
    const Words w = WordsOf(j.box.x, j.box.Right());
    for (int y = j.box.y; y < j.box.Bottom(); ++y) {
        std::uint8_t* row = j.target->bits + static_cast<std::ptrdiff_t>(y) * j.target->rowBytes;
        const std::uint16_t s = PatternWord(j.pattern, j.patternOrigin, y);
        Put<Op>(row + 2 * w.first, s, w.firstMask);
        if (w.last == w.first) continue;
        if constexpr (Op == Combine::Copy) {
            if ((s >> 8) == (s & 0xff)) {
                std::memset(row + 2 * (w.first + 1), s & 0xff, 2 * static_cast<std::size_t>(w.last - w.first - 1));
            } else {
                for (int i = w.first + 1; i < w.last; ++i) Store(row + 2 * i, s);
            }
        } else {
            for (int i = w.first + 1; i < w.last; ++i) Put<Op>(row + 2 * i, s, 0xffff);
        }
        Put<Op>(row + 2 * w.last, s, w.lastMask);
    }
}

// Source and destination start at the same bit of a word: word i of the
// destination takes word i + shift of the source.
template <Combine Op>
void AlignedRows(const Job& j) {
    const Words w = WordsOf(j.box.x, j.box.Right());
    const int shift = j.delta.x >> 4;
    const int rowBytes = 2 * (w.last - w.first + 1);
    if (Op == Combine::Copy && j.pattern == nullptr && shift == 0 && w.firstMask == 0xffff && w.lastMask == 0xffff &&
        j.target->rowBytes == rowBytes && j.bits->rowBytes == rowBytes) {
        // Whole rows of the same width: one block of memory.
        std::memmove(j.target->bits + static_cast<std::ptrdiff_t>(j.box.y) * rowBytes,
                     j.bits->bits + static_cast<std::ptrdiff_t>(j.box.y + j.delta.y) * rowBytes,
                     static_cast<std::size_t>(rowBytes) * j.box.height);
        return;
    }
    for (int k = 0; k < j.box.height; ++k) {
        const int y = j.upward ? j.box.Bottom() - 1 - k : j.box.y + k;
        std::uint8_t* row = j.target->bits + static_cast<std::ptrdiff_t>(y) * j.target->rowBytes;
        const std::uint8_t* src =
            j.bits->bits + static_cast<std::ptrdiff_t>(y + j.delta.y) * j.bits->rowBytes + 2 * shift;
        const std::uint16_t pat = PatternWord(j.pattern, j.patternOrigin, y);
        if (w.first == w.last) {
            Put<Op>(row + 2 * w.first, Load(src + 2 * w.first) & pat, w.firstMask);
            continue;
        }
        // The edge words are read before the inner words can overwrite them.
        const std::uint16_t head = Load(src + 2 * w.first) & pat;
        const std::uint16_t tail = Load(src + 2 * w.last) & pat;
        const int inner = w.last - w.first - 1;
        if (Op == Combine::Copy && j.pattern == nullptr) {
            std::memmove(row + 2 * (w.first + 1), src + 2 * (w.first + 1), 2 * static_cast<std::size_t>(inner));
        } else if (j.leftward) {
            for (int i = w.last - 1; i > w.first; --i) Put<Op>(row + 2 * i, Load(src + 2 * i) & pat, 0xffff);
        } else {
            for (int i = w.first + 1; i < w.last; ++i) Put<Op>(row + 2 * i, Load(src + 2 * i) & pat, 0xffff);
        }
        Put<Op>(row + 2 * w.first, head, w.firstMask);
        Put<Op>(row + 2 * w.last, tail, w.lastMask);
    }
}

// Shifted copies go sixteen, eight or four words at a time, as vectors of 16-bit
// lanes (GCC and clang lower them to the host's vector instructions): a block's
// source words are all read before any of its destination words is written.
// Blocks of sixteen are used only in code compiled for AVX2 (below); passed by
// reference, as without AVX a 32-byte vector argument has another ABI.
using Block16 = std::uint16_t __attribute__((vector_size(32)));
using Block8 = std::uint16_t __attribute__((vector_size(16)));
using Block4 = std::uint16_t __attribute__((vector_size(8)));
// (An alias template cannot carry the vector attribute.)
template <int N>
using Block = std::conditional_t<N == 16, Block16, std::conditional_t<N == 8, Block8, Block4>>;

// Everything from here to ShiftedWords is inlined into its callers, so that the
// one compiled for AVX2 gets AVX2 code throughout.

template <int N>
[[gnu::always_inline]] inline void LoadBlock(Block<N>& v, const std::uint8_t* p) {
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = v << 8 | v >> 8;
}
template <int N>
[[gnu::always_inline]] inline void StoreBlock(std::uint8_t* p, const Block<N>& block) {
    Block<N> v = block;
    if constexpr (std::endian::native == std::endian::big) v = v << 8 | v >> 8;
    std::memcpy(p, &v, sizeof v);
}

// Destination words [at, at + N) from the funnel shift by s (1..15) of source
// words i + base and i + base + 1.
template <Combine Op, int N>
[[gnu::always_inline]] inline void ShiftBlock(std::uint8_t* row, const std::uint8_t* src, int base, int at, int s,
                                              std::uint16_t pat) {
    Block<N> left, right, d;
    LoadBlock<N>(left, src + 2 * (at + base));
    LoadBlock<N>(right, src + 2 * (at + base + 1));
    const Block<N> v = (left << s | right >> (16 - s)) & pat;
    std::uint8_t* out = row + 2 * at;
    if constexpr (Op != Combine::Copy) LoadBlock<N>(d, out);
    if constexpr (Op == Combine::Copy)
        StoreBlock<N>(out, v);
    else if constexpr (Op == Combine::Or)
        StoreBlock<N>(out, d | v);
    else if constexpr (Op == Combine::Clear)
        StoreBlock<N>(out, d & ~v);
    else
        StoreBlock<N>(out, d ^ v);
}

// One destination word of the same shift.
template <Combine Op>
[[gnu::always_inline]] inline void ShiftWord(std::uint8_t* row, const std::uint8_t* src, int base, int i, int s,
                                             std::uint16_t pat) {
    const std::uint32_t pair = std::uint32_t{Load(src + 2 * (i + base))} << 16 | Load(src + 2 * (i + base + 1));
    Put<Op>(row + 2 * i, static_cast<std::uint16_t>((pair << s) >> 16) & pat, 0xffff);
}

// Destination words [first, last), left to right: a source right of the
// destination in the same row stays ahead of the writes. Arguments by value:
// stores through byte pointers may alias anything reached by reference.
template <Combine Op, int N>
[[gnu::always_inline]] inline void ShiftedWordsForward(std::uint8_t* row, const std::uint8_t* src, int base, int first,
                                                       int last, int s, std::uint16_t pat, bool separate) {
    int i = first;
    for (; i + N <= last; i += N) ShiftBlock<Op, N>(row, src, base, i, s, pat);
    if (Op == Combine::Copy && separate && i < last && last - first >= N) {
        // The rest as a block that ends at `last`: the words it copies again come
        // out the same, as the source is memory of its own.
        return ShiftBlock<Op, N>(row, src, base, last - N, s, pat);
    }
    if constexpr (N == 16)
        if (i + 8 <= last) ShiftBlock<Op, 8>(row, src, base, i, s, pat), i += 8;
    if (i + 4 <= last) ShiftBlock<Op, 4>(row, src, base, i, s, pat), i += 4;
    for (; i < last; ++i) ShiftWord<Op>(row, src, base, i, s, pat);
}

// The same from the right, for a source left of the destination in the same row.
template <Combine Op, int N>
[[gnu::always_inline]] inline void ShiftedWordsLeftward(std::uint8_t* row, const std::uint8_t* src, int base, int first,
                                                        int last, int s, std::uint16_t pat) {
    int i = last;
    for (; i - N >= first; i -= N) ShiftBlock<Op, N>(row, src, base, i - N, s, pat);
    if constexpr (N == 16)
        if (i - 8 >= first) i -= 8, ShiftBlock<Op, 8>(row, src, base, i, s, pat);
    if (i - 4 >= first) i -= 4, ShiftBlock<Op, 4>(row, src, base, i, s, pat);
    for (--i; i >= first; --i) ShiftWord<Op>(row, src, base, i, s, pat);
}

template <Combine Op, int N>
[[gnu::always_inline]] inline void ShiftedWords(std::uint8_t* row, const std::uint8_t* src, int base, int first,
                                                int last, int s, std::uint16_t pat, bool backward, bool separate) {
    if (backward)
        ShiftedWordsLeftward<Op, N>(row, src, base, first, last, s, pat);
    else
        ShiftedWordsForward<Op, N>(row, src, base, first, last, s, pat, separate);
}

#if defined(__x86_64__) || defined(__i386__)
template <Combine Op>
__attribute__((target("avx2"))) void ShiftedWordsAvx2(std::uint8_t* row, const std::uint8_t* src, int base, int first,
                                                      int last, int s, std::uint16_t pat, bool backward,
                                                      bool separate) {
    ShiftedWords<Op, 16>(row, src, base, first, last, s, pat, backward, separate);
}

bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
#endif

// Destination words [first, last) of a shifted copy, from the right if
// `backward`; in blocks of sixteen where the CPU has them and `wide` allows,
// which give the same words as blocks of eight.
template <Combine Op>
void ShiftedRun(std::uint8_t* row, const std::uint8_t* src, int base, int first, int last, int s, std::uint16_t pat,
                bool backward, bool separate, bool wide) {
#if defined(__x86_64__) || defined(__i386__)
    if (wide && last - first >= 16 && HasAvx2())
        return ShiftedWordsAvx2<Op>(row, src, base, first, last, s, pat, backward, separate);
#endif
    ShiftedWords<Op, 8>(row, src, base, first, last, s, pat, backward, separate);
}

// The two source words of an edge word, the same in every row: where they lie in
// the row, or -1 for one outside it, which reads 0.
struct EdgeWords {
    int hi = -1, lo = -1;
    EdgeWords(int i, int base, int words) {
        if (i + base >= 0 && i + base < words) hi = i + base;
        if (i + base + 1 >= 0 && i + base + 1 < words) lo = i + base + 1;
    }
    std::uint16_t Fetch(const std::uint8_t* src, int s) const {
        const std::uint32_t h = hi >= 0 ? Load(src + 2 * hi) : 0, l = lo >= 0 ? Load(src + 2 * lo) : 0;
        return static_cast<std::uint16_t>(((h << 16 | l) << s) >> 16);
    }
};

// Keeps the pixels of *p outside `mask` as they were in `old`.
inline void Restore(std::uint8_t* p, std::uint16_t old, std::uint16_t mask) {
    Store(p, static_cast<std::uint16_t>((Load(p) & mask) | (old & ~mask)));
}

// Rows that span every word of the target's rows, with source rows as far apart
// as the target's: the words from the first row's second word to the last row's
// last but one are one run across the row ends, as the source word of every
// destination word lies the same distance away. Only the box's pixels of the
// row-end words inside the run need a source in the same row, and they have one;
// their other pixels are put back afterwards, so per row what is left is two
// words. Up to kBand rows at a time, bands in the order the run goes.
template <Combine Op>
void ShiftedBands(const Job& j, const Words& w, const EdgeWords& first, const EdgeWords& last, int base, int s) {
    constexpr int kBand = 64;
    const int rowBytes = j.target->rowBytes, rowWords = rowBytes / 2;
    // A source before the destination in the same memory is read from the end.
    const bool backward = j.upward || j.leftward;
    const int bands = (j.box.height + kBand - 1) / kBand;
    for (int k = 0; k < bands; ++k) {
        const int band = backward ? bands - 1 - k : k;
        const int y = j.box.y + band * kBand, rows = std::min(kBand, j.box.Bottom() - y);
        std::uint8_t* row = j.target->bits + static_cast<std::ptrdiff_t>(y) * rowBytes;
        const std::uint8_t* src = j.bits->bits + static_cast<std::ptrdiff_t>(y + j.delta.y) * rowBytes;
        const std::uint16_t head = first.Fetch(src, s);
        const std::uint16_t tail = last.Fetch(src + static_cast<std::ptrdiff_t>(rows - 1) * rowBytes, s);
        std::uint16_t ends[2 * kBand];
        for (int r = 0; r + 1 < rows; ++r) {
            ends[2 * r] = Load(row + r * rowBytes + 2 * w.last);
            ends[2 * r + 1] = Load(row + (r + 1) * rowBytes + 2 * w.first);
        }
        const int end = (rows - 1) * rowWords + w.last;
        ShiftedRun<Op>(row, src, base, w.first + 1, end, s, 0xffff, backward, j.separate, j.wide);
        for (int r = 0; r + 1 < rows; ++r) {
            Restore(row + r * rowBytes + 2 * w.last, ends[2 * r], w.lastMask);
            Restore(row + (r + 1) * rowBytes + 2 * w.first, ends[2 * r + 1], w.firstMask);
        }
        Put<Op>(row + 2 * w.first, head, w.firstMask);
        Put<Op>(row + static_cast<std::ptrdiff_t>(rows - 1) * rowBytes + 2 * w.last, tail, w.lastMask);
    }
}

// Any other alignment: each destination word is a funnel shift of two source
// words. Only the edge words can reach outside the source row.
template <Combine Op>
void ShiftedRows(const Job& j) {
    const Words w = WordsOf(j.box.x, j.box.Right());
    const int words = j.bits->rowBytes / 2;
    const int base = j.delta.x >> 4;
    const int s = j.delta.x & 15;
    const EdgeWords first(w.first, base, words), last(w.last, base, words);
    if (j.pattern == nullptr && w.first == 0 && w.last == j.target->rowBytes / 2 - 1 && w.last > w.first &&
        j.bits->rowBytes == j.target->rowBytes)
        return ShiftedBands<Op>(j, w, first, last, base, s);
    for (int k = 0; k < j.box.height; ++k) {
        const int y = j.upward ? j.box.Bottom() - 1 - k : j.box.y + k;
        std::uint8_t* row = j.target->bits + static_cast<std::ptrdiff_t>(y) * j.target->rowBytes;
        const std::uint8_t* src = j.bits->bits + static_cast<std::ptrdiff_t>(y + j.delta.y) * j.bits->rowBytes;
        const std::uint16_t pat = PatternWord(j.pattern, j.patternOrigin, y);
        const std::uint16_t head = first.Fetch(src, s) & pat;
        if (w.first == w.last) {
            Put<Op>(row + 2 * w.first, head, w.firstMask);
            continue;
        }
        const std::uint16_t tail = last.Fetch(src, s) & pat;
        if (j.leftward) {
            Put<Op>(row + 2 * w.last, tail, w.lastMask);
            ShiftedRun<Op>(row, src, base, w.first + 1, w.last, s, pat, true, false, j.wide);
            Put<Op>(row + 2 * w.first, head, w.firstMask);
        } else {
            Put<Op>(row + 2 * w.first, head, w.firstMask);
            ShiftedRun<Op>(row, src, base, w.first + 1, w.last, s, pat, false, j.separate, j.wide);
            Put<Op>(row + 2 * w.last, tail, w.lastMask);
        }
    }
}

template <Combine Op>
void Run(const Job& j, Paths paths) {
    if (paths == Paths::GeneralOnly) return GeneralRows<Op>(j);
    if (j.bits == nullptr) return FillRows<Op>(j);
    if ((j.delta.x & 15) == 0) return AlignedRows<Op>(j);
    ShiftedRows<Op>(j);
}

bool Overlaps(const BitmapView& a, const BitmapView& b) {
    const std::uint8_t* aEnd = a.bits + static_cast<std::ptrdiff_t>(a.rowBytes) * a.height;
    const std::uint8_t* bEnd = b.bits + static_cast<std::ptrdiff_t>(b.rowBytes) * b.height;
    return a.bits < bEnd && b.bits < aEnd;
}

}  // namespace

void Blit(const BitmapView& target, Box box, Box clip, const Source& source, Combine op, Paths paths) {
    const Point delta = source.bits ? Point{source.at.x - box.x, source.at.y - box.y} : Point{};
    Box b = Intersect(Intersect(box, clip), target.Bounds());
    if (source.bits) b = Intersect(b, source.bits->Bounds().Moved(-delta.x, -delta.y));
    if (b.Empty()) return;

    Job j{&target, b,    source.bits,         delta, source.pattern, source.patternOrigin, false,
          false,   true, paths == Paths::Fast};
    BitmapView copy;
    std::vector<std::uint8_t> scratch;
    if (source.bits && Overlaps(target, *source.bits)) {
        j.separate = false;
        if (source.bits->bits == target.bits && source.bits->rowBytes == target.rowBytes) {
            j.upward = delta.y < 0;
            j.leftward = delta.y == 0 && delta.x < 0;
        } else {
            // Overlapping memory laid out differently: read the source whole first.
            const Box from = b.Moved(delta.x, delta.y);
            copy = {nullptr, BitmapView::RowBytesFor(from.Right()), from.Right(), from.height};
            scratch.assign(static_cast<std::size_t>(copy.rowBytes) * copy.height, 0);
            copy.bits = scratch.data();
            const BitmapView src = *source.bits;
            for (int y = 0; y < from.height; ++y)
                std::memcpy(copy.bits + static_cast<std::ptrdiff_t>(y) * copy.rowBytes,
                            src.bits + static_cast<std::ptrdiff_t>(from.y + y) * src.rowBytes,
                            static_cast<std::size_t>(std::min(copy.rowBytes, src.rowBytes)));
            j.bits = &copy;
            j.delta = {delta.x, -b.y};
            j.separate = true;
        }
    }
    switch (op) {
        case Combine::Copy: Run<Combine::Copy>(j, paths); break;
        case Combine::Or: Run<Combine::Or>(j, paths); break;
        case Combine::Clear: Run<Combine::Clear>(j, paths); break;
        case Combine::Xor: Run<Combine::Xor>(j, paths); break;
    }
}

}  // namespace stylink::gfx
