// A name typed into the File: field, which may carry a drive and directories.
#include <cctype>
#include <cstring>
#include <span>

#include "host/dos/directories.h"
#include "host/dos/directory.h"
#include "host/dos/short_name.h"
#include "src/platform/fields.h"
#include "src/resources/filesel/filesel.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Appends directory `name` (length `length`) to `path` ("X:\..."), or goes up for
// "..", never above the root. False when the path would not fit.
bool Step(char* path, const char* name, std::size_t length) {
    if (length == 0 || (length == 1 && name[0] == '.')) return true;
    std::size_t end = std::strlen(path);
    if (length == 2 && name[0] == '.' && name[1] == '.') {
        while (end > 3 && path[end - 1] != '\\') --end;
        path[end > 3 ? end - 1 : 3] = 0;
        return true;
    }
    const bool root = end == 3;
    if (end + (root ? 0 : 1) + length + 1 > kPathBuffer) return false;
    if (!root) path[end++] = '\\';
    std::memcpy(path + end, name, length);
    path[end + length] = 0;
    return true;
}

// The directory the dialog goes to for a typed name that names one. A place that
// cannot be entered leaves the dialog on the drive and folder it shows, so that
// the next name typed or picked is looked for where the list says.
bool Enter(const char* path) {
    const u8 shown = dos::GetCurrentDrive();
    const u8 drive = static_cast<u8>(path[0] - 'A');
    ApplyFloppyRule(static_cast<u8>(drive + 1));
    dos::SetCurrentDrive(drive);
    if (dos::GetCurrentDrive() != drive || dos::ChangeDirectory(path) != 0) {
        dos::SetCurrentDrive(shown);
        MessageOk("Path not found");
        return false;
    }
    u16 error = 0;
    filesel.fileName[0] = 0;
    u8* field = Field(kNameField);
    SetFieldText(field, "", -1, &error);
    DrawField(field);
    ShowDirectoryLine();
    FillFileList(nullptr);
    FillDriveList();
    return true;
}

// directory, one backslash, name; false when that does not fit, or when the
// directory is not there: every save to it would fail. A name that is a
// directory there is entered, and one DOS cannot hold is refused, so that the
// dialog closes only on a name a file can have.
bool Choose(const char* directory, const char* name) {
    const std::size_t length = std::strlen(directory);
    const bool separate = length == 0 || directory[length - 1] != '\\';
    u16 attributes = 0;
    if (length + (separate ? 1 : 0) + std::strlen(name) + 1 > kPathBuffer ||
        dos::GetFileAttributes(directory, &attributes) != 0 || (attributes & dos::kAttrDirectory) == 0) {
        MessageOk("Path not found");
        return false;
    }
    char path[kPathBuffer];
    std::strcpy(path, directory);
    if (separate) std::strcat(path, "\\");
    std::strcat(path, name);
    if (dos::GetFileAttributes(path, &attributes) == 0 && (attributes & dos::kAttrDirectory) != 0) {
        Enter(path);
        return false;
    }
    if (!dos::IsShortName(name)) {
        MessageOk("Invalid file name");
        return false;
    }
    std::strcpy(filesel.chosenPath, path);
    return true;
}

// A typed name with a wildcard names no file: it is taken as the filter, as if
// typed there and applied, so that no OK hands on a path nothing can be saved as.
bool TakeAsFilter(const char* name) {
    if (std::strpbrk(name, "*?") == nullptr) return false;
    u16 error = 0;
    u8* filter = Field(kFilterField);
    SetFieldText(filter, name, -1, &error);
    DrawField(filter);
    ApplyFilter();
    return true;
}

}  // namespace

u8 TakeTypedName() {
    char text[kPathBuffer];
    u16 error = 0;
    GetFieldText(Field(kNameField), text, sizeof text, &error);
    if (error != 0 || text[0] == 0) return 0;
    const bool hasDrive = text[1] == ':';
    if (!hasDrive && std::strpbrk(text, "\\/") == nullptr && std::strcmp(text, ".") != 0 &&
        std::strcmp(text, "..") != 0) {
        char here[kPathBuffer];
        if (!CurrentPath(here, sizeof here)) {
            MessageOk("Path not found");
            return 0;
        }
        if (TakeAsFilter(text)) return 0;
        return Choose(here, text) ? 1 : 0;
    }

    char path[kPathBuffer];
    u8 drive = dos::GetCurrentDrive();
    const char* rest = text;
    if (hasDrive) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (letter < 'A' || letter > 'Z' || !RootReachable(letter)) {
            MessageOk("Drive not ready");
            return 0;
        }
        drive = static_cast<u8>(letter - 'A');
        rest = text + 2;
    }
    // Without a leading backslash the name starts at that drive's current directory.
    DrivePath(drive, path, sizeof path);
    if (IsSeparator(rest[0])) path[3] = 0;

    // Every part but the last is a directory; so is a last "." or "..".
    const char* name = rest;
    for (const char* at = rest;; ++at) {
        if (*at != 0 && !IsSeparator(*at)) continue;
        const std::size_t length = static_cast<std::size_t>(at - name);
        const bool last = *at == 0;
        const bool dots = (length == 1 && name[0] == '.') || (length == 2 && name[0] == '.' && name[1] == '.');
        if (last && !dots) break;
        if (!Step(path, name, length)) {
            MessageOk("Path not found");
            return 0;
        }
        if (last) {
            name = at;
            break;
        }
        name = at + 1;
    }
    if (name[0] == 0 || std::strpbrk(name, "*?") != nullptr) {
        if (Enter(path)) TakeAsFilter(name);
        return 0;
    }
    return Choose(path, name) ? 1 : 0;
}
