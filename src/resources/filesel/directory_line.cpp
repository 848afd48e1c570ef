// The directory line: where the dialog is, its tail when the path is long.
#include <cstring>
#include <span>

#include "host/dos/directories.h"
#include "src/platform/fields.h"
#include "src/resources/filesel/filesel.h"

namespace {

// The line shows this much of a long path, and from the backslash at or before
// this far from its end.
constexpr std::size_t kLineLength = 22, kTailLength = 18;

}  // namespace

bool DrivePath(u8 drive, char* path, int size) {
    if (size < 4) return false;
    path[0] = static_cast<char>('A' + drive);
    path[1] = ':';
    path[2] = '\\';
    if (dos::GetCurrentDirectory(static_cast<u8>(drive + 1),
                                 std::span<char>(path + 3, static_cast<std::size_t>(size - 3))) == 0)
        return true;
    path[3] = 0;
    return false;
}

bool CurrentPath(char* path, int size) { return DrivePath(dos::GetCurrentDrive(), path, size); }

void ShowDirectoryLine() {
    char path[kPathBuffer];
    if (!CurrentPath(path, sizeof path)) path[0] = 0;
    const std::size_t length = std::strlen(path);
    char line[kPathBuffer];
    std::strcpy(line, path);
    if (length > kLineLength) {
        // "..." in place of the three characters before the backslash, so the
        // line keeps the backslash and the whole tail.
        std::size_t cut = length - kTailLength;
        while (cut > 0 && path[cut] != '\\') --cut;
        std::strcpy(line, "...");
        std::strcat(line, path + cut);
    }
    u16 error = 0;
    u8* field = Field(kDirectoryLine);
    SetFieldText(field, line, -1, &error);
    DrawField(field);
}
