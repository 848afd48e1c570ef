// Pictures of many gray levels made 1-bit: the one conversion every picture from
// elsewhere goes through (PNG and netpbm files, pictures other programs hand
// over). It touches no far memory and no platform: it fills rows the caller
// provides, so that any front end can use it.
//
// A conversion takes the source's pixels as levels, 0 black to 255 white, each
// with an alpha, 0 transparent to 255 opaque, in any order (an interlaced file
// gives its pixels in passes). What comes out:
// - The size: the source's own when its Bitmap would fit the canvas limit (65518
//   bytes of data); otherwise the largest size of the same proportions whose
//   Bitmap fits (FitOneBitSize), each pixel the average of the source area it
//   covers, weighted by how much of each source pixel lies inside it.
// - A pixel that is not opaque is mixed with white by its alpha (MixWithWhite),
//   so a transparent pixel is white.
// - A picture of two levels is taken exactly, the darker black; a picture of one
//   level is black when the level is below 128. A picture of more levels is
//   diffused: each pixel, with the error carried to it, is black below 128, and
//   its error (what it had minus 0 or 255) goes on, each share rounded toward zero,
//   to the pixels not yet done: Atkinson's eighth to the next two on the row, the
//   three around below and the one two rows below (three quarters of the error in
//   all); or Floyd and Steinberg's 7/16 to the next, 3/16, 5/16 and 1/16 to the
//   three below. Rows run left to right, top to bottom.
// A picture that was scaled, had more than two levels or a pixel that was not
// opaque is "converted": not the file's own picture, only a 1-bit copy of it.
#pragma once

#include <cstdint>
#include <vector>

#include "src/platform/types.h"

enum DitherMethod : u8 {
    kDitherAtkinson = 0,
    kDitherFloydSteinberg = 1,
};

// The most source pixels a conversion takes. A picture that large already gives
// up about 128 of its pixels for each one kept; one beyond it (a header of
// 65535 x 65535, a file whose data inflates to gigabytes) is refused before any
// of its data is read, instead of keeping the user waiting for minutes.
inline constexpr u32 kMaxSourcePixels = 1u << 26;
// The longest side a conversion takes, so that a reader's row of samples stays
// within a few megabytes.
inline constexpr u32 kMaxSourceSide = 1u << 20;

// The level of a colour: ITU-R BT.601 luma in 16-bit fixed point, rounded.
inline u8 LevelOfRgb(u8 red, u8 green, u8 blue) {
    return static_cast<u8>((19595u * red + 38470u * green + 7471u * blue + 32768u) >> 16);
}
// A sample of `maxValue` (1 to 65535) as a level, rounded.
inline u8 LevelOfSample(u32 value, u32 maxValue) { return static_cast<u8>((value * 255u + maxValue / 2) / maxValue); }
// The level seen when a pixel of `alpha` lies over white, rounded.
inline u8 MixWithWhite(u8 level, u8 alpha) {
    return static_cast<u8>((u32{level} * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

// Levels and alphas of `count` pixels of samples as PNG and netpbm files hold
// them: `channels` per pixel (1 gray, 2 gray and alpha, 3 red, green and blue,
// 4 with alpha), each of `sampleBytes` (1, or 2 with the high byte first) from 0
// to `maxValue`. Pixels without alpha leave `alphas` alone.
void LevelsOfSamples(const u8* samples, u32 count, u8 channels, u8 sampleBytes, u32 maxValue, u8* levels, u8* alphas);

// The size of the 1-bit picture of a width x height source (both at least 1):
// the largest whose width keeps the source's proportions (the height rounded,
// at least 1) and whose Bitmap fits; a source too narrow for that keeps width 1
// and gets the tallest height that fits.
void FitOneBitSize(u32 width, u32 height, u16* fitWidth, u16* fitHeight);

// One conversion in progress. Its buffers (a level, or while scaling a weighted
// sum, per result pixel: at most 4 MiB) belong to it until FinishOneBit.
struct OneBitPicture {
    u32 sourceWidth = 0;
    u32 sourceHeight = 0;
    u16 width = 0;  // the result
    u16 height = 0;
    u8 method = kDitherAtkinson;
    u8 translucent = 0;  // some pixel was not opaque
    std::vector<u8> levels;
    // Only while scaling: for each result pixel, the levels of the source pixels
    // over it times the area of each inside it, starting from all white.
    std::vector<std::int64_t> sums;
};

// Starts a conversion of a width x height source. false, and nothing started,
// for an empty source, or one of more than kMaxSourcePixels pixels or with a side
// longer than kMaxSourceSide.
bool BeginOneBit(OneBitPicture* p, u32 width, u32 height, u8 method);
// Source pixels x, x + step, ... (count of them) of row y, which must lie inside
// the source; `alphas` null for opaque pixels.
void AddOneBitPixels(OneBitPicture* p, u32 x, u32 y, u32 step, u32 count, const u8* levels, const u8* alphas);
// Writes the 1-bit picture into `rows` (p->height rows of `rowBytes` bytes in the
// Bitmap layout: 16-bit little-endian words, leftmost pixel in bit 15, 1 =
// black; the bits beyond the width white), and frees the buffers.
// Source pixels never added count as white. Returns 1 when the picture is
// converted.
u8 FinishOneBit(OneBitPicture* p, u8* rows, u16 rowBytes);
