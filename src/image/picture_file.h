// Picture files of every kind the program reads, told by their content: PNG,
// netpbm (PBM, PGM, PPM, plain and raw) and PCX; and written in the kind a name's
// extension says. A picture from a PNG or netpbm file becomes 1-bit as one_bit.h
// says, with the method the DITHER setting names.
#pragma once

#include <cstdio>

#include "src/image/bitmap.h"
#include "src/platform/types.h"

// A PNG or netpbm file that breaks its format: cut short, a checksum that does not
// match, a header with impossible values (a maxval of 0, a side of 0).
inline constexpr u16 kErrDamagedPicture = 9025;
// A PNG or netpbm picture of more than kMaxSourcePixels pixels, or with a side
// longer than kMaxSourceSide (one_bit.h): refused before its data is read.
inline constexpr u16 kErrPictureTooLarge = 9026;

// The method of error diffusion the DITHER setting chooses: "floyd-steinberg", or
// "atkinson", also when it is not set (any other value is refused at start).
u8 DitherSetting();

// A new Bitmap (orientation 0) with the picture in the file, or null. *converted
// is 1 when the picture is only a 1-bit copy of what the file holds (one_bit.h),
// else 0. A file that is neither PNG nor netpbm is read as PCX (pcx.h), with
// that reader's errors (9023 for a file of no kind this program knows). Failures
// of a PNG or netpbm file: the system's number when it cannot be opened or read,
// 9025, 9026, 9012 or the platform's code for far memory; never part of a picture.
Bitmap* ReadPictureFile(const char* path, u8* converted, u16* error);

// The same for a PNG or netpbm picture in an open stream (a file, or bytes in
// memory through fmemopen), read from its start; 9023 for anything else.
Bitmap* ReadPictureStream(std::FILE* file, u8* converted, u16* error);

// Saves the Bitmap's stored rows as the name's extension says, in any case of
// letters: ".PNG" a PNG file, ".PBM" (or another netpbm name: ".PGM", ".PPM",
// ".PNM") a raw PBM file, any other name a PCX file. Saved the careful way
// (dos::SaveFile): a failed save leaves the old file as it was.
void WritePicture(const char* path, const Bitmap* b, u16* error);
