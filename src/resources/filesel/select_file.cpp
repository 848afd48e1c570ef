// SelectFile, the module's entry: the dialog brought up over what is on the
// screen, run, and everything it changed put back.
#include <algorithm>
#include <cstring>
#include <span>

#include "abi/bytes.h"
#include "host/dos/directories.h"
#include "host/dos/find.h"
#include "host/dos/vectors.h"
#include "src/platform/events.h"
#include "src/platform/fields.h"
#include "src/platform/lists.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/rects.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"
#include "src/resources/filesel/critical_error.h"
#include "src/resources/filesel/filesel.h"

FileSelState filesel;

namespace {

constexpr int kDrives = 26;

// The current directory of every drive when the dialog came up: the dialog may
// walk any of them, and the program must find each as it left it.
struct StartPlace {
    u8 drive = 0;
    char directories[kDrives][kPathBuffer] = {};
};

void Remember(StartPlace& start) {
    start.drive = dos::GetCurrentDrive();
    for (int d = 0; d < kDrives; ++d)
        if (!DrivePath(static_cast<u8>(d), start.directories[d], kPathBuffer)) start.directories[d][0] = 0;
}

void Restore(const StartPlace& start) {
    for (const char* path : start.directories)
        if (path[0] != 0) dos::ChangeDirectory(path);
    dos::SetCurrentDrive(start.drive);
}

// The title shown while the dialog is open: a copy in far memory, where the
// window record's pointer can name it.
struct TitleSwap {
    void* oldTitle = nullptr;
    u16 oldLength = 0;
    void* copy = nullptr;
};

void SwapTitle(TitleSwap& swap, const char* title) {
    u8* record = GetWindowInfo(filesel.window);
    swap.oldTitle = dos::PeekFar(record, port_record::kTitle);
    swap.oldLength = port_record::kTitleLength.Get(record);
    const std::size_t length = std::strlen(title);
    u16 error = 0;
    AllocMemory(static_cast<u32>(length + 1), &swap.copy, &error);
    if (error != 0) return;  // the form's own title stays
    std::memcpy(swap.copy, title, length + 1);
    dos::PokeFar(record, port_record::kTitle, swap.copy);
    port_record::kTitleLength.Set(record, static_cast<u16>(length));
}

void RestoreTitle(TitleSwap& swap) {
    u8* record = GetWindowInfo(filesel.window);
    dos::PokeFar(record, port_record::kTitle, swap.oldTitle);
    port_record::kTitleLength.Set(record, swap.oldLength);
    u16 error = 0;
    if (swap.copy != nullptr) FreeMemory(&swap.copy, &error);
}

// initialName is a name, a path, or a directory ending in a backslash: its drive
// and directory become current. Returns its name, for the File: field.
const char* StartFrom(const char* initialName) {
    const char* rest = initialName;
    if (rest[0] != 0 && rest[1] == ':') {
        const char letter = rest[0];
        dos::SetCurrentDrive(static_cast<u8>((letter >= 'a' ? letter - 'a' : letter - 'A')));
        rest += 2;
    }
    const char* slash = std::strrchr(rest, '\\');
    if (slash != nullptr) {
        char directory[kPathBuffer];
        const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(slash - rest), kPathBuffer - 1);
        std::memcpy(directory, rest, length);
        directory[length] = 0;
        // The root keeps its backslash: without it the name would mean "here".
        dos::ChangeDirectory(length == 0 ? "\\" : directory);
        rest = slash + 1;
    }
    CopyShort(filesel.fileName, rest);
    return rest;
}

}  // namespace

u8* Field(u16 id) { return GetFieldRecord(filesel.window, GetFieldHandle(filesel.window, id)); }
u8* ListOf(u16 id) { return GetListRecord(filesel.window, GetListHandle(filesel.window, id)); }

void MessageOk(const char* text) {
    u16 error = 0;
    MessageBox(nullptr, text, -1, "Ok", 2, "", 0, nullptr, &error);
}

extern "C" __attribute__((visibility("default"))) u8 SelectFile(char* result, const char* title,
                                                                const char* initialName, const char* filter,
                                                                u16* error) {
    AttachToPlatform("Stylora not present");
    filesel = FileSelState{};
    if (title == nullptr) title = "";
    if (initialName == nullptr) initialName = "";
    if (filter == nullptr || filter[0] == 0) filter = "*.*";

    filesel.window = FindFormWindow(kSelectFileForm);
    const bool opened = filesel.window == 0;
    if (opened) {
        filesel.window = OpenForm(kSelectFileForm, error);
        if (*error != 0) return 0;
    }
    // Without far memory for the screen under it the dialog does not come up:
    // its pixels would stay on the view, and the next commit would take them into
    // the picture. The caller reports the error.
    Rect saved;
    GetWindowRect(filesel.window, &saved);
    InsetRect(&saved, -2);
    const u16 port = GetPort();
    SetPort(GetScreenPort());
    const u16 under = SaveScreenBits(&saved, error);
    SetPort(port);
    if (*error != 0) {
        if (opened) CloseForm(filesel.window);
        return 0;
    }

    CriticalErrorHandler criticalErrors;
    InstallCriticalErrorHandler(&criticalErrors);
    u8* const callerArea = dos::GetTransferArea();
    dos::SetTransferArea(filesel.transferArea);
    StartPlace start;
    Remember(start);

    filesel.filters[0] = "*.*";
    filesel.filters[1] = filter;
    filesel.filterCount = 2;
    CopyShort(filesel.filterText, filter);

    const u8 caretShown = IsCaretVisible();
    ShowCaret(0);
    i16 caretX = 0, caretY = 0;
    GetCaretPosition(&caretX, &caretY);

    TitleSwap swap;
    SwapTitle(swap, title);
    HideWindow(filesel.window);
    ShowWindow(filesel.window, 1, 1);
    EnableWindow(filesel.window);

    // The field gets the whole name: cut to the 13 characters of fileName it
    // could name another file.
    const char* startName = StartFrom(initialName);
    u16 fieldError = 0;
    u8* name = Field(kNameField);
    SetFieldText(name, startName, -1, &fieldError);
    SetFieldText(Field(kFilterField), filesel.filters[1], -1, &fieldError);
    SetFieldSelection(name, 0, -1);
    ActivateField(name);
    DrawField(name);
    DrawField(Field(kFilterField));
    ShowDirectoryLine();
    FillFileList(filesel.fileName);
    FillDriveList();

    const u16 previous = GetEventWindow();
    const u8 ok = RunSelectLoop();
    FreeListing();

    // Off the screen before the program can look again: the next input finds the
    // screen as the dialog found it.
    HideWindow(filesel.window);
    RestoreTitle(swap);
    ShowCaret(0);
    u16 screenError = 0;
    SetPort(GetScreenPort());
    RestoreScreenBits(under, saved.x, saved.y, &screenError);
    SetPort(port);
    SetCaretPosition(caretX, caretY);
    ShowCaret(caretShown);
    LeaveDialog(previous);

    // The letter the dialog ends on becomes its floppy drive's before the
    // program's drives and directories come back.
    ApplyFloppyRule(static_cast<u8>(dos::GetCurrentDrive() + 1));
    Restore(start);
    if (ok) std::strcpy(result, filesel.chosenPath);

    dos::SetTransferArea(callerArea);
    RemoveCriticalErrorHandler(&criticalErrors);
    if (opened) CloseForm(filesel.window);
    return ok;
}
