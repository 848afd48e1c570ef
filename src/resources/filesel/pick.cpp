// Picking an entry of the file list, and applying a typed filter.
#include <cstring>
#include <span>

#include "host/dos/directories.h"
#include "src/platform/fields.h"
#include "src/platform/lists.h"
#include "src/resources/filesel/filesel.h"

namespace {

void ShowFileName() {
    u16 error = 0;
    u8* field = Field(kNameField);
    SetFieldText(field, filesel.fileName, -1, &error);
    DrawField(field);
}

// The directory left by going up: the current directory's last component.
void RememberLeftDirectory() {
    char path[kPathBuffer];
    filesel.leftDirectory[0] = 0;
    if (dos::GetCurrentDirectory(0, std::span<char>(path, sizeof path)) != 0) return;
    const char* last = std::strrchr(path, '\\');
    // The path has no leading backslash: "A\B" gives "B", while "A", one level down, has no
    // backslash and is taken whole. At a root the name stays empty, so nothing is re-selected.
    CopyShort(filesel.leftDirectory, last != nullptr ? last + 1 : path);
}

}  // namespace

void CopyShort(char* to, const char* from) {
    // The count stops at 13, so a longer name is cut and the NUL still fits.
    const std::size_t length = strnlen(from, kShortNameBuffer - 1);
    std::memcpy(to, from, length);
    to[length] = 0;
}

u8 PickFileEntry(u8 enter) {
    u8* list = ListOf(kFileList);
    const u16 index = GetListSelection(list);
    const char* name = ListedName(index);
    if (name == nullptr) return 0;
    if (!ListedDirectory(index)) {
        CopyShort(filesel.fileName, name);
        ShowFileName();
        return 1;
    }
    if (!enter) return 0;
    const bool up = std::strcmp(name, "..") == 0;
    if (up)
        RememberLeftDirectory();
    else
        filesel.leftDirectory[0] = 0;
    // After a failed change the directory is the same, so there is no left one to select.
    if (dos::ChangeDirectory(name) != 0) filesel.leftDirectory[0] = 0;
    // This frees the listing that name points into, so name must not be used from here on.
    FillFileList(filesel.leftDirectory);
    ShowDirectoryLine();
    return 0;
}

void ApplyFilter() {
    char text[kShortNameBuffer];
    u16 error = 0;
    GetFieldText(Field(kFilterField), text, sizeof text, &error);
    CopyShort(filesel.filterText, error == 0 && text[0] != 0 ? text : "*.*");
    // The slot keeps a pointer, so it needs the copy in filesel: text ends with this call.
    filesel.filters[1] = filesel.filterText;
    FillFileList(nullptr);
}
