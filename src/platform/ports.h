// Ports and bits. A port handle is the segment of the port's 64-byte record; the
// program builds such records for its own bitmaps. Coordinates are the current
// port's own; drawing is clipped to its clip rect.
#pragma once

#include "src/platform/binding.h"

// An off-screen port of white pixels; kind 0 or 1 (both lay out rows along the
// width on this screen). Returns 0 with the error code set when it cannot be made.
inline u16 NewPort(i16 width, i16 height, u8 orientation, u16* error) {
    return Call<op::NewPort>(width, height, orientation, error);
}
// Releases a port from NewPort or a bitmap port record; the current port falls
// back to the screen when it was the one disposed of.
inline void DisposePort(u16 port, u8 flags, u16* error) { Call<op::DisposePort>(port, flags, error); }
// A handle that is no live port leaves the current port as it is.
inline void SetPort(u16 port) { Call<op::SetPort>(port); }
inline u16 GetPort() { return Call<op::GetPort>(); }
inline u16 GetScreenPort() { return Call<op::GetScreenPort>(); }
// The record of any port or window handle; null for a handle that is neither.
inline u8* GetWindowInfo(u16 handle) { return Call<op::GetWindowInfo>(handle); }
// The Rect at offset 8 of the port's record: (0, 0, width, height), or for a
// window its place on the screen.
inline void GetPortRect(u16 port, Rect* rect) { Call<op::GetPortRect>(port, rect); }
// Width and height of the current port.
inline void GetPortSize(i16* width, i16* height) { Call<op::GetPortSize>(width, height); }
// Copies `source` of port `from` to (x, y) of port `to`, clipped to the
// destination's clip; the two may be the same port and overlap.
inline void CopyBits(u16 from, u16 to, const Rect* source, i16 x, i16 y) { Call<op::CopyBits>(from, to, source, x, y); }
// A copy of the screen under `rect` (current port coordinates). RestoreScreenBits
// puts it back with its top-left at (x, y) and frees it: each handle restores once.
inline u16 SaveScreenBits(const Rect* rect, u16* error) { return Call<op::SaveScreenBits>(rect, error); }
inline void RestoreScreenBits(u16 saved, i16 x, i16 y, u16* error) { Call<op::RestoreScreenBits>(saved, x, y, error); }
// Bracket a burst of drawing; the display follows every change anyway.
inline void BeginDrawing() { Call<op::BeginDrawing>(); }
inline void EndDrawing() { Call<op::EndDrawing>(); }
// The clip rect of the current port; a null Rect clips to the whole port.
inline void SetClipRect(const Rect* rect) { Call<op::SetClipRect>(rect); }
inline void GetClipRect(Rect* rect) { Call<op::GetClipRect>(rect); }
// `bitmap` is the address of a Bitmap pointer; the pointer may change. OrientBitmap
// keeps the picture and stores its rows as a screen of that orientation holds them
// (along the height for 1 and 3). RotateBitmap replaces it by the picture turned a
// quarter turn clockwise, width and height exchanged, stored for the orientation
// given. Ports over a Bitmap of any orientation draw and copy its picture upright.
inline void OrientBitmap(u8** bitmap, u8 orientation, u16* error) {
    Call<op::OrientBitmap>(bitmap, orientation, error);
}
inline void RotateBitmap(u8** bitmap, u8 orientation, u16* error) {
    Call<op::RotateBitmap>(bitmap, orientation, error);
}
