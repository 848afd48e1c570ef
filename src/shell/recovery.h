// Recovery copies of the picture: while it has unsaved changes, the platform keeps
// a copy of it as a save would write it, taken at rest a few seconds after the
// first change not yet in a copy; a save or a discard ends the copy; at start-up
// the copy of a run that ended without either is offered back.
#pragma once

#include "src/image/bitmap.h"
#include "src/platform/types.h"

struct RecoveryState {
    u8 changed = 0;      // a change came since the last copy
    u32 changeTick = 0;  // when the first of them came (GetTickCount)
    // The last copy handed over, hashed: a picture equal to it is not written
    // again. 0 when there is none.
    u32 copySum = 0;
};
extern RecoveryState recovery;

// After an event that was no null event: it may have changed the picture.
void NoteRecoveryChange();
// At rest (a null event): hands a copy over when one is due.
void KeepRecoveryCopyAtRest();
// Hands a copy over now, if the picture has unsaved changes: the program is
// being ended by a signal.
void KeepRecoveryCopyNow();
// The program ends on an error it cannot go on from: with unsaved changes the
// picture goes into its copy, on the disk before this returns, and a line on
// standard output says where the copy is, or why there is none. Takes no far
// memory, which may be used up.
void KeepRecoveryCopyAtEnd();
// The picture was saved (`saved`) or its changes discarded: its copy goes.
void DropRecoveryCopyOfPicture(u8 saved);
// Shows, once, that copies could not be written since the last time it was shown.
void ReportRecoveryFault();
// At start-up, before the picture shows: when an ended run left a copy of the
// picture, asks "Recover unsaved changes from HH:MM?"; OK gives the copy, which
// replaces `canvas` (freed), and sets `recovered`. A copy that does not read is
// set aside by the platform, which says so, and the picture opens as it is.
Bitmap* OfferRecoveryCopy(Bitmap* canvas, u8* recovered);
