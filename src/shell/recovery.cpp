#include "src/shell/recovery.h"

#include <cstdio>
#include <cstring>

#include "host/dos/process.h"
#include "src/editor/commit.h"
#include "src/image/pcx.h"
#include "src/platform/ports.h"
#include "src/platform/recovery.h"
#include "src/platform/start.h"
#include "src/platform/windows.h"
#include "src/shell/shell.h"

RecoveryState recovery;

namespace {

// A picture that has no name of its own yet (a new one, or one piped in) is known
// to the platform by the folder the program started in.
u8 Unnamed() {
    return !shell.fileNameKnown && (shell.fileName[0] == '\0' || std::strcmp(shell.fileName, kNewPictureName) == 0);
}

// FNV-1a; never 0, which stands for no copy.
u32 Sum(const u8* bytes, u32 size) {
    u32 hash = 2166136261u;
    for (u32 i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    return hash != 0 ? hash : 1;
}

// The one copy being handed over at a time; too large for the stack.
u8 file[kPcxMaxBytes];

void HandOver() {
    recovery.changed = 0;
    const u32 size = EncodePcx(BeginPictureAsSaved(), file);
    EndPictureAsSaved();
    const u32 sum = Sum(file, size);
    if (sum == recovery.copySum) return;
    recovery.copySum = sum;
    KeepRecoveryCopy(shell.fileName, Unnamed(), file, size);
}

}  // namespace

void NoteRecoveryChange() {
    if (recovery.changed || !IsModified()) return;
    recovery.changed = 1;
    recovery.changeTick = GetTickCount();
}

void KeepRecoveryCopyAtRest() {
    if (recovery.changed && RecoveryDue(recovery.changeTick)) HandOver();
}

void KeepRecoveryCopyNow() {
    if (IsModified()) HandOver();
}

void KeepRecoveryCopyAtEnd() {
    if (!IsModified()) return;
    // Far memory may be used up, so there is no snapshot: the canvas itself takes
    // the pending action, as for a save. The program ends, and Undo with it.
    const u32 size = EncodePcx(CommitAndGetCanvas(), file);
    // A path of the host's, as long as the host makes it.
    static char text[4200];
    KeepLastRecoveryCopy(shell.fileName, Unnamed(), file, size, text, sizeof text);
    dos::WriteStdout(text);
    dos::WriteStdout("\n");
}

void DropRecoveryCopyOfPicture(u8 saved) {
    recovery.changed = 0;
    recovery.copySum = 0;
    DropRecoveryCopy(shell.fileName, Unnamed(), saved);
}

void ReportRecoveryFault() {
    char text[kNameBufferSize];
    if (TakeRecoveryFault(text, sizeof text) == 0) return;
    u16 error = 0;
    MessageBox(nullptr, text, static_cast<i16>(std::strlen(text)), "OK", 2, "", 0, nullptr, &error);
}

Bitmap* OfferRecoveryCopy(Bitmap* canvas, u8* recovered) {
    *recovered = 0;
    char when[6] = {};
    u16 error = 0;
    std::FILE* file = FindRecoveryCopy(shell.fileName, Unnamed(), when, &error);
    if (file == nullptr) return canvas;
    Bitmap* copy = ReadPcxStream(file, &error);
    std::fclose(file);
    if (error == 0) OrientBitmap(&copy, static_cast<u8>(GetScreenOrientation()), &error);
    u16 freed = 0;
    if (error != 0) {
        if (copy != nullptr) BitmapFree(copy, &freed);
        SettleRecoveryCopy(recovery_outcome::kDamaged);
        return canvas;
    }
    char question[40];
    std::snprintf(question, sizeof question, "Recover unsaved changes from %s?", when);
    const u16 button =
        MessageBox(nullptr, question, static_cast<i16>(std::strlen(question)), "CANCEL", 6, "OK", 2, nullptr, &error);
    // Only OK takes the copy; a box that could not be answered keeps it aside.
    if (error != 0 || button != 2) {
        BitmapFree(copy, &freed);
        SettleRecoveryCopy(recovery_outcome::kDeclined);
        return canvas;
    }
    if (canvas != nullptr) BitmapFree(canvas, &freed);
    SettleRecoveryCopy(recovery_outcome::kTaken);
    *recovered = 1;
    return copy;
}
