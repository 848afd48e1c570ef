// The drive list, changing drive, and the rule for two letters on one floppy drive.
#include <cstdio>
#include <cstring>

#include "host/dos/directories.h"
#include "host/dos/ioctl.h"
#include "src/platform/lists.h"
#include "src/resources/filesel/filesel.h"

namespace {

constexpr char kItemEnd = '|';

char Letter(u8 drive) { return static_cast<char>('A' + drive); }

// Makes `drive` (0 = A) current when DOS accepts it; true when it did.
bool TryDrive(u8 drive) {
    dos::SetCurrentDrive(drive);
    return dos::GetCurrentDrive() == drive;
}

}  // namespace

bool RootReachable(char letter) {
    const char root[] = {letter, ':', '\\', 0};
    u16 attributes = 0;
    return dos::GetFileAttributes(root, &attributes) == 0;
}

void ApplyFloppyRule(u8 drive) {
    u8 logical = 0;
    if (dos::GetLogicalDriveMap(drive, &logical) != 0 || logical == 0 || logical == drive) return;
    char text[] = "Insert diskette into floppy drive _:";
    *std::strchr(text, '_') = Letter(static_cast<u8>(drive - 1));
    MessageOk(text);
    dos::SetLogicalDriveMap(drive);
}

void FillDriveList() {
    const u8 current = dos::GetCurrentDrive();
    const u8 count = dos::SetCurrentDrive(current);
    char items[26 * 3 + 1];
    char* at = items;
    const auto add = [&at](u8 drive) {
        *at++ = Letter(drive);
        *at++ = ':';
        *at++ = kItemEnd;
    };
    u8 block[device_parameters::kBytes];
    int last = -1;
    for (u8 d = 0; d < count && d < 26; ++d) {
        if (dos::GetDeviceParameters(static_cast<u8>(d + 1), block) != 0) continue;
        add(d);
        last = d;
    }
    // Drives that answer no device request can still be made current.
    for (u8 d = static_cast<u8>(last + 1); d < count && d < 26; ++d)
        if (TryDrive(d)) add(d);
    *at = 0;
    dos::SetCurrentDrive(current);

    u8* list = ListOf(kDriveList);
    u16 error = 0;
    SetListItems(list, items, &error);
    const char item[] = {Letter(current), ':', 0};
    SelectListItem(list, FindListItem(list, item));
    DrawList(list);
}

void ChangeToSelectedDrive() {
    u8* list = ListOf(kDriveList);
    char item[8];
    if (GetListItemText(list, GetListSelection(list), item, sizeof item) < 2) return;
    const u8 drive = static_cast<u8>(item[0] - 'A');
    ApplyFloppyRule(static_cast<u8>(drive + 1));
    if (RootReachable(item[0]) && TryDrive(drive)) {
        ShowDirectoryLine();
        FillFileList(nullptr);
        return;
    }
    MessageOk("Drive not ready");
    // The list must not show a drive the dialog is not on.
    const char current[] = {Letter(dos::GetCurrentDrive()), ':', 0};
    SelectListItem(list, FindListItem(list, current));
    DrawList(list);
}
