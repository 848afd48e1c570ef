// The one-slot clipboard: Cut, Copy and Paste. The clipboard bitmap is
// `selection.clipboard`, replaced by every Cut and Copy, which also offer it to
// the desktop's clipboard where a window has one (src/platform/clipboard.h).
#pragma once

#include "src/image/bitmap.h"
#include "src/platform/types.h"

// Lifts a marked selection first (white beneath; the source is then the lifted
// bitmap), frees what the slot holds and stores a duplicate of source there. A
// null source leaves the slot empty.
void StoreCopy(Bitmap* source, Bitmap** slot, u16* error);
// The selection goes to the clipboard and its area shows what lies beneath:
// white where a marked selection was, the picture under a floating one.
void CutSelection(u16* error);
// The selection goes to the clipboard; a marked one is lifted by this and floats.
void CopySelection(u16* error);
// A duplicate of the clipboard floats at the view's top-left with the selection
// tool chosen. Nothing without a selection (state none) or an empty clipboard.
// A picture another program put on the desktop's clipboard after the last Cut
// or Copy comes first: read as Open reads a file, it floats as PasteBitmap
// floats one, in any state; one that does not read changes nothing.
void PasteClipboard(u16* error);
// Paste is enabled for good by a Cut or Copy, and, before that, while the
// desktop's clipboard offers a picture.
void EnablePaste();
void FollowDesktopClipboard();
// The Bitmap, which the selection then owns, floats at the view's top-left as
// Paste floats the clipboard, in any state: a marked selection ends and a
// floating one is put down first.
void PasteBitmap(Bitmap* b, u16* error);
