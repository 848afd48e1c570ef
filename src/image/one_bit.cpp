// Making pictures 1-bit: fitting, area averaging, and the choice between taking
// two levels exactly and diffusing many.
#include "src/image/one_bit.h"

#include <algorithm>
#include <cstring>

#include "abi/record_fields.h"
#include "src/image/bitmap.h"

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;

// Whether BitmapCreate takes the size, in its own 16-bit arithmetic.
bool Fits(u64 width, u64 height) {
    if (width > 0xFFFF || height > 0xFFFF) return false;
    const u32 data = u32{RowBytesFor(static_cast<u16>(width))} * StoredRowsFor(static_cast<u16>(height));
    return data != 0 && data <= kMaxBitmapData;
}

u64 HeightFor(u64 width, u32 sourceWidth, u32 sourceHeight) {
    return std::max<u64>(1, (u64{sourceHeight} * width * 2 + sourceWidth) / (u64{sourceWidth} * 2));
}

bool Scaled(const OneBitPicture* p) { return p->width != p->sourceWidth || p->height != p->sourceHeight; }

// The pixel is black: bit 7 - x % 8 of byte (x / 8) XOR 1 of its row.
class RowPacker {
public:
    explicit RowPacker(u8* row) : row_(row) {}
    void Put(u32 x, bool black) {
        bits_ = static_cast<u8>(bits_ | (black ? 0x80 >> (x & 7) : 0));
        if ((x & 7) == 7) Flush(x);
    }
    // After the row's last pixel x.
    void End(u32 x) {
        if ((x & 7) != 7) Flush(x);
    }

private:
    void Flush(u32 x) {
        row_[(x >> 3) ^ 1] = bits_;
        bits_ = 0;
    }
    u8* row_;
    u8 bits_ = 0;
};

// Two levels at most: `first`, and `second` (or -1); false for more.
bool AtMostTwoLevels(const std::vector<u8>& levels, int* first, int* second) {
    *first = levels.front();
    *second = -1;
    for (const u8 level : levels) {
        if (level == *first || level == *second) continue;
        if (*second >= 0) return false;
        *second = level;
    }
    return true;
}

void Threshold(const OneBitPicture* p, int first, int second, u8* rows, u16 rowBytes) {
    // Of two levels the darker is black; one level alone is black when dark.
    const int black = second < 0 ? (first < 128 ? first : -1) : std::min(first, second);
    const u8* level = p->levels.data();
    for (u32 y = 0; y < p->height; ++y) {
        RowPacker row(rows + y * rowBytes);
        for (u32 x = 0; x < p->width; ++x) row.Put(x, *level++ == black);
        row.End(p->width - 1);
    }
}

// Error diffusion with the errors of the next two rows in three buffers, each
// with room for the shares that fall one pixel left of the first and two right
// of the last.
void Diffuse(const OneBitPicture* p, u8* rows, u16 rowBytes) {
    // Signed, for the share one pixel left of the first.
    const i32 width = p->width;
    std::vector<int> buffers(3 * (width + 3), 0);
    int* here = buffers.data() + 1;
    int* below = here + width + 3;
    int* twoBelow = below + width + 3;
    const u8* level = p->levels.data();
    const bool atkinson = p->method != kDitherFloydSteinberg;
    for (u32 y = 0; y < p->height; ++y) {
        RowPacker row(rows + y * rowBytes);
        for (i32 x = 0; x < width; ++x) {
            const int value = *level++ + here[x];
            const bool black = value < 128;
            const int error = black ? value : value - 255;
            row.Put(static_cast<u32>(x), black);
            if (atkinson) {
                const int share = error / 8;
                here[x + 1] += share;
                here[x + 2] += share;
                below[x - 1] += share;
                below[x] += share;
                below[x + 1] += share;
                twoBelow[x] += share;
            } else {
                here[x + 1] += error * 7 / 16;
                below[x - 1] += error * 3 / 16;
                below[x] += error * 5 / 16;
                below[x + 1] += error / 16;
            }
        }
        row.End(static_cast<u32>(width - 1));
        int* done = here;
        here = below;
        below = twoBelow;
        twoBelow = done;
        std::fill(twoBelow - 1, twoBelow + width + 2, 0);
    }
}

}  // namespace

void LevelsOfSamples(const u8* samples, u32 count, u8 channels, u8 sampleBytes, u32 maxValue, u8* levels, u8* alphas) {
    const bool plain = sampleBytes == 1 && maxValue == 255;
    const auto sample = [&](u32 k) -> u32 {
        const u32 value = sampleBytes == 1 ? samples[k] : u32{samples[2 * k]} << 8 | samples[2 * k + 1];
        return plain ? value : LevelOfSample(value, maxValue);
    };
    const bool colour = channels >= 3, alpha = channels == 2 || channels == 4;
    for (u32 i = 0; i < count; ++i) {
        const u32 k = i * channels;
        levels[i] = colour ? LevelOfRgb(static_cast<u8>(sample(k)), static_cast<u8>(sample(k + 1)),
                                        static_cast<u8>(sample(k + 2)))
                           : static_cast<u8>(sample(k));
        if (alpha) alphas[i] = static_cast<u8>(sample(k + channels - 1));
    }
}

void FitOneBitSize(u32 width, u32 height, u16* fitWidth, u16* fitHeight) {
    if (Fits(width, height)) {
        *fitWidth = static_cast<u16>(width);
        *fitHeight = static_cast<u16>(height);
        return;
    }
    if (!Fits(1, HeightFor(1, width, height))) {
        const u64 rows = kMaxBitmapData / RowBytesFor(1) / 8 * 8;
        *fitWidth = 1;
        *fitHeight = static_cast<u16>(std::min<u64>(rows, height));
        return;
    }
    // The fit grows with the width: the widest that fits, by halving.
    u64 low = 1, high = std::min<u64>(width, 0xFFFF);
    while (low < high) {
        const u64 middle = (low + high + 1) / 2;
        if (Fits(middle, HeightFor(middle, width, height)))
            low = middle;
        else
            high = middle - 1;
    }
    *fitWidth = static_cast<u16>(low);
    *fitHeight = static_cast<u16>(HeightFor(low, width, height));
}

bool BeginOneBit(OneBitPicture* p, u32 width, u32 height, u8 method) {
    if (width == 0 || height == 0 || width > kMaxSourceSide || height > kMaxSourceSide ||
        u64{width} * height > kMaxSourcePixels)
        return false;
    *p = OneBitPicture{.sourceWidth = width, .sourceHeight = height, .method = method};
    FitOneBitSize(width, height, &p->width, &p->height);
    const std::size_t pixels = std::size_t{p->width} * p->height;
    if (Scaled(p))
        p->sums.assign(pixels, i64{255} * width * height);
    else
        p->levels.assign(pixels, 255);
    return true;
}

void AddOneBitPixels(OneBitPicture* p, u32 x, u32 y, u32 step, u32 count, const u8* levels, const u8* alphas) {
    u8 mixed[256];
    while (count > 0) {
        // Pixels that are not opaque go on mixed with white, a block at a time.
        const u32 n = std::min<u32>(count, sizeof mixed);
        const u8* block = levels;
        if (alphas != nullptr) {
            for (u32 i = 0; i < n; ++i) {
                mixed[i] = MixWithWhite(levels[i], alphas[i]);
                p->translucent |= alphas[i] != 255;
            }
            block = mixed;
            alphas += n;
        }
        if (!Scaled(p)) {
            u8* to = p->levels.data() + std::size_t{y} * p->width + x;
            if (step == 1)
                std::memcpy(to, block, n);
            else
                for (u32 i = 0; i < n; ++i) to[std::size_t{i} * step] = block[i];
        } else {
            // In units where a source pixel is width x height of the result's
            // and a result pixel sourceWidth x sourceHeight: a source pixel
            // overlaps at most two result pixels along each axis.
            const u64 tw = p->width, sw = p->sourceWidth, th = p->height, sh = p->sourceHeight;
            const u64 top = u64{y} * th, resultY = top / sh;
            const i64 upper = static_cast<i64>(std::min(top + th, (resultY + 1) * sh) - top);
            const i64 lower = static_cast<i64>(th) - upper;
            i64* row = p->sums.data() + resultY * tw;
            u64 left = u64{x} * tw, resultX = left / sw, edge = (resultX + 1) * sw;
            for (u32 i = 0; i < n; ++i, left += step * tw) {
                while (left >= edge) {
                    ++resultX;
                    edge += sw;
                }
                const i64 darker = i64{block[i]} - 255;
                const i64 first = darker * static_cast<i64>(std::min(left + tw, edge) - left);
                const i64 second = darker * static_cast<i64>(tw) - first;
                row[resultX] += first * upper;
                if (second != 0) row[resultX + 1] += second * upper;
                if (lower != 0) {
                    row[tw + resultX] += first * lower;
                    if (second != 0) row[tw + resultX + 1] += second * lower;
                }
            }
        }
        levels += n;
        x += n * step;
        count -= n;
    }
}

u8 FinishOneBit(OneBitPicture* p, u8* rows, u16 rowBytes) {
    const bool scaled = Scaled(p);
    if (scaled) {
        const i64 area = i64{p->sourceWidth} * p->sourceHeight;
        p->levels.resize(p->sums.size());
        for (std::size_t i = 0; i < p->sums.size(); ++i) p->levels[i] = static_cast<u8>((p->sums[i] + area / 2) / area);
        p->sums = {};
    }
    int first = 0, second = 0;
    const bool few = AtMostTwoLevels(p->levels, &first, &second);
    if (few)
        Threshold(p, first, second, rows, rowBytes);
    else
        Diffuse(p, rows, rowBytes);
    p->levels = {};
    return scaled || !few || p->translucent;
}
