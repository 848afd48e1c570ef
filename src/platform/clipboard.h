// The desktop's clipboard: where a window's desktop has one, Cut and Copy offer
// the selection there as well, and Paste takes a picture other programs put there.
#pragma once

#include <cstdio>

#include "abi/desktop_clipboard.h"
#include "src/platform/binding.h"

// What the desktop's clipboard holds now (DesktopClipboardState); asking may wait
// a moment for the program that holds it to answer.
inline u8 DesktopClipboard() { return Call<op::DesktopClipboard>(); }
// The selection as a PNG file and as a PBM file, which the platform copies and
// serves to other programs until one of them puts something else there.
inline void OfferClipboardPicture(const u8* png, u32 pngSize, const u8* pbm, u32 pbmSize) {
    Call<op::OfferClipboardPicture>(png, pngSize, pbm, pbmSize);
}
// The file of the picture the desktop offers (kDesktopPictureOffered), opened for
// reading from its start, which the caller closes; null when none could be had.
inline std::FILE* TakeDesktopPicture() { return static_cast<std::FILE*>(Call<op::TakeDesktopPicture>()); }
