// The file-selection dialog, a code module of its own: its state for the one call
// it is loaded for, and the parts SelectFile puts together. Nothing survives the
// call: the module is loaded, called once and released for every dialog.
#pragma once

#include "abi/transfer_area.h"
#include "src/platform/types.h"
#include "src/resources/resource_ids.h"

inline constexpr int kMaxFilters = 4;
inline constexpr int kShortNameBuffer = 14;  // 13 characters and the NUL
inline constexpr int kPathBuffer = 80;

struct FileSelState {
    u16 window = 0;  // the form's window
    // Slot 0 is "*.*" and lists the directories; slot 1 the caller's filter.
    const char* filters[kMaxFilters] = {};
    u16 filterCount = 0;
    char fileName[kShortNameBuffer] = "";       // what the File: field shows
    char filterText[kShortNameBuffer] = "";     // the last filter applied
    char leftDirectory[kShortNameBuffer] = "";  // re-selected after going up
    // The file list's entries in list order, so that a picked item's kind is the
    // listing's and not guessed from its text.
    u8* listing = nullptr;
    u16 listed = 0;
    u8 transferArea[transfer_area::kBytes] = {};
    // The window was closed while the dialog was up: its Exit is posted again
    // once the dialog has gone.
    u8 closeAsked = 0;
    // The file chosen, with its drive and directory.
    char chosenPath[kPathBuffer] = "";
};
extern FileSelState filesel;

// The window's entry fields and lists.
u8* Field(u16 id);
u8* ListOf(u16 id);

// Drive `drive`'s (0 = A) current directory, "C:\PATH" ("C:\" at a root); false
// when DOS cannot say, the path then being the drive's root.
bool DrivePath(u8 drive, char* path, int size);
// The same for the current drive.
bool CurrentPath(char* path, int size);
// Shows the current directory in the directory line, its tail when it is long.
void ShowDirectoryLine();
// Lists the current directory: directories first (upper case, ".." first), then
// the files that match the filter (lower case); selects `reselect` when listed.
void FillFileList(const char* reselect);
void FreeListing();
// Whether item `index` (from 1) of the file list is a directory, and its name
// (null for no such item).
bool ListedDirectory(u16 index);
const char* ListedName(u16 index);
// Lists the drives and selects the current one.
void FillDriveList();

// The selected file-list entry: a file goes into the File: field (returns 1); a
// directory is entered when `enter` is set.
u8 PickFileEntry(u8 enter);
// Makes the drive selected in the drive list current, when its root can be
// reached; otherwise says "Drive not ready".
void ChangeToSelectedDrive();
// Shows "Insert diskette into floppy drive X:" when drive X (1 = A) shares its
// device with another letter, and makes X the letter the device answers to.
void ApplyFloppyRule(u8 drive);
// Whether the root of drive `letter` can be reached.
bool RootReachable(char letter);
// The filter field becomes filter slot 1 ("*.*" when empty); the list follows.
void ApplyFilter();
// Takes the File: field's text as the choice (chosenPath): 1 when it names a
// file. A name with a drive or directory of its own is resolved against the
// current directory, never above a drive's root; one that names only a
// directory is entered instead. A path that would not fit 80 bytes and a
// directory that is not there are refused with "Path not found"; a name with a
// wildcard is applied as the filter.
u8 TakeTypedName();

void MessageOk(const char* text);
// Copies at most 13 characters and the NUL: a buffer of kShortNameBuffer.
void CopyShort(char* to, const char* from);

// The dialog's modal loop; returns 1 when a file was chosen.
u8 RunSelectLoop();
// Gives the keys back to `previous` and drops what the dialog left queued.
void LeaveDialog(u16 previous);
