// Netpbm files: PBM, PGM and PPM, plain (numbers in text) and raw (binary), as
// their manual pages describe them. Only the first picture of a file is read.
// Written as raw PBM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "src/image/bitmap.h"
#include "src/platform/types.h"

// Whether these first bytes (at least 3) start a netpbm file: "P1" to "P6" and
// a blank or a comment.
bool IsNetpbmStart(const u8* bytes);

// The picture of a netpbm stream whose first `startBytes` bytes, `start`, have
// already been read (IsNetpbmStart holds for them), made 1-bit with `method`
// (one_bit.h); failures as ReadPictureFile's (picture_file.h).
Bitmap* ReadNetpbm(std::FILE* file, const u8* start, std::size_t startBytes, u8 method, u8* converted, u16* error);

// The whole raw PBM file of the Bitmap's stored rows into `out`.
void EncodePbm(const Bitmap* b, std::vector<std::uint8_t>* out);
