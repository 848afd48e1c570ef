// The application shell: start-up, the main loop, the error report and the
// question that guards unsaved changes.
#pragma once

#include "src/image/bitmap.h"
#include "src/platform/types.h"

inline constexpr int kNameBufferSize = 80;
// Argument 1 does not fit `fileName` with its terminator.
inline constexpr u16 kErrNameTooLong = 9024;

inline constexpr char kNewPictureName[] = "NONAME.PCX";

struct ShellState {
    // The current picture's file name; empty for a picture read from the console
    // device (standard input), which has no file to be saved back to: Save asks.
    char fileName[kNameBufferSize] = "NONAME.PCX";
    // The picture was read from `fileName` or written to it in this run, or the
    // user confirmed the name in Save As: Save may write there without asking.
    u8 fileNameKnown = 0;
    // Save goes through Save As: the picture on the screen is not the file's (a
    // save to another name failed, or the picture is a 1-bit copy of one with
    // shades, scaled or transparent), so `fileName` is not written unasked.
    u8 askForName = 0;
    char selectionFileName[kNameBufferSize] = "TEMP.PCX";   // Copy to File
    char fontPath[kNameBufferSize] = "\\Stylink\\Fonts\\";  // Set Font
    void* systemFont = nullptr;                             // font resource 1001
};
extern ShellState shell;

// The program's entry point: argument 0 is the program file (the resource file),
// argument 1, if present, a picture to open. Returns the exit status.
int VelumarkMain(int argc, char** argv);

// Shows "Error %d: %.60s" with CONTINUE and EXIT unless code is 0. Codes 9000, 9001
// and 8 end the process at once with the code as status, without a box, 8 after
// keeping unsaved changes in the recovery copy; so does EXIT, once the discard
// question (asked only with unsaved changes) says OK.
void ReportError(i16 code, const char* label);
// The same report for a failure that left the program whole, out of far memory
// (8) included: it shows the box whatever the code, and CONTINUE goes on.
void ReportErrorAndGoOn(i16 code, const char* label);

// 1 = go ahead, 0 = the user cancelled. Asks only when there are unsaved changes;
// only the question's OK goes ahead.
u16 ConfirmDiscard();

// Draws the title strip "name: file" at the top of the screen; a null or empty
// file stands for "(no file)". Fails only when its off-screen port cannot be made.
void DrawTitleBar(const char* name, const char* file, u16* error);

// The picture in the file `name` (PCX, PNG or netpbm), stored for the screen's
// orientation, or null with the error: a picture read only in part is freed,
// never shown. *converted is 1 for a 1-bit copy of a picture the file holds in
// shades, larger or with transparency (picture_file.h).
Bitmap* ReadPicture(const char* name, u8* converted, u16* error);

// Carries out the menu command of a type-7 event; returns 1 for Exit.
u8 DispatchMenuCommand(const u8* event);
