// Recovery copies: the platform keeps a copy of the picture's unsaved state for
// the program, and offers an ended run's copy at the next start.
#pragma once

#include <cstdio>

#include "abi/recovery.h"
#include "src/platform/binding.h"

// Whether a copy is due now, the first change not yet in a copy having come at
// `firstChangeTick` (GetTickCount). Never while copies are off.
inline u8 RecoveryDue(u32 firstChangeTick) { return Call<op::RecoveryDue>(firstChangeTick); }
// Hands the picture's PCX file over; it is written without the caller waiting.
// `picture` is the file name, or with `unnamed` set a picture without one.
inline void KeepRecoveryCopy(const char* picture, u8 unnamed, const u8* pcx, u32 size) {
    Call<op::KeepRecoveryCopy>(picture, unnamed, pcx, size);
}
// Hands the picture's PCX file over as the program ends without a save, and waits
// until it is on the disk. Its text for the user in `text`: where the copy is, or
// why there is none; the result is 0, or the DOS error that kept it from the disk.
inline u16 KeepLastRecoveryCopy(const char* picture, u8 unnamed, const u8* pcx, u32 size, char* text, u16 textSize) {
    return Call<op::KeepLastRecoveryCopy>(picture, unnamed, pcx, size, text, textSize);
}
// The copy is no longer needed; `saved` when the picture was saved, which also
// ends the copies of it set aside at start-up.
inline void DropRecoveryCopy(const char* picture, u8 unnamed, u8 saved) {
    Call<op::DropRecoveryCopy>(picture, unnamed, saved);
}
// A copy that could not be written since the last question: its text for the
// user in `text`, and a non-zero result; 0 when all were written.
inline u16 TakeRecoveryFault(char* text, u16 size) { return Call<op::TakeRecoveryFault>(text, size); }
// The copy of an ended run that waits for the picture, opened for reading, with
// the time it was taken as "HH:MM" in `when` (6 bytes); null when there is none.
inline std::FILE* FindRecoveryCopy(const char* picture, u8 unnamed, char* when, u16* error) {
    return static_cast<std::FILE*>(Call<op::FindRecoveryCopy>(picture, unnamed, when, error));
}
// What became of the offered copy (recovery_outcome).
inline void SettleRecoveryCopy(u16 outcome) { Call<op::SettleRecoveryCopy>(outcome); }
