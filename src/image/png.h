// PNG files, through libpng. Reading takes every kind: 1, 2, 4, 8 and 16 bits,
// gray, palette, RGB, with alpha or a transparent colour, interlaced or not, row
// by row, so that memory stays bounded whatever the size. Writing makes a 1-bit
// gray PNG (0 black) at zlib's default level, which every program reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "src/image/bitmap.h"
#include "src/platform/types.h"

inline constexpr u8 kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The picture of a PNG stream whose 8-byte signature has already been read, made
// 1-bit with `method` (one_bit.h); failures as ReadPictureFile's (picture_file.h).
Bitmap* ReadPng(std::FILE* file, u8 method, u8* converted, u16* error);

// The whole PNG file of the Bitmap's stored rows into `out`; false only when
// libpng could not be set up.
bool EncodePng(const Bitmap* b, std::vector<std::uint8_t>* out);
