// Open, Save, Save As, Set Font, Copy to File and Paste From: the commands that
// name a file.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/dos/errors.h"
#include "host/dos/file_stream.h"
#include "src/editor/commit.h"
#include "src/editor/tools/text.h"
#include "src/editor/view.h"
#include "src/image/picture_file.h"
#include "src/platform/ports.h"
#include "src/platform/start.h"
#include "src/platform/text.h"
#include "src/platform/windows.h"
#include "src/selection/clipboard.h"
#include "src/selection/copy_to_file.h"
#include "src/selection/selection.h"
#include "src/shell/file_dialog.h"
#include "src/shell/recovery.h"
#include "src/shell/shell.h"

namespace {

// Whether something is there under `path` that a save would replace.
bool Occupied(const char* path) {
    u16 error = 0;
    std::FILE* f = dos::OpenStream(path, "rb", &error);
    if (f != nullptr) std::fclose(f);
    return error != dos::kErrFileNotFound && error != dos::kErrPathNotFound;
}

void WriteCanvas(u16* error) {
    WritePicture(shell.fileName, CommitAndGetCanvas(), error);
    // A picture that did not reach the file is still unsaved: Exit must ask, and
    // its recovery copy stays.
    if (*error == 0) {
        ClearModified();
        shell.fileNameKnown = 1;
        shell.askForName = 0;
        DropRecoveryCopyOfPicture(1);
    }
    ReportRecoveryFault();
}

// The last part of a DOS path, upper case as DOS lists it, into `out` (80 bytes).
void ShownName(const char* path, char* out) {
    const char* name = path;
    for (const char* at = path; *at != 0; ++at)
        if (*at == '\\' || *at == '/' || *at == ':') name = at + 1;
    int i = 0;
    for (; name[i] != 0 && i < kNameBufferSize - 1; ++i)
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    out[i] = 0;
}

// A save onto a file that is there replaces it only after the user's OK.
bool MayReplace(const char* path) {
    if (!Occupied(path)) return true;
    char name[kNameBufferSize], text[kNameBufferSize];
    ShownName(path, name);
    std::snprintf(text, sizeof text, "%.13s exists. Replace it?", name);
    u16 error = 0;
    const u16 button =
        MessageBox(nullptr, text, static_cast<i16>(std::strlen(text)), "CANCEL", 6, "OK", 2, nullptr, &error);
    return error == 0 && button == 2;
}

// Runs the file dialog from `name` until the user chooses a file that is not
// there or may be replaced (1), or leaves it (0). CANCEL in the question opens
// the dialog again on the name the user typed.
u8 ChooseFileToWrite(const char* title, char* name, const char* pattern, u16* error) {
    for (;;) {
        if (!RunFileDialog(title, name, pattern, error) || *error != 0) return 0;
        if (MayReplace(name)) return 1;
    }
}

}  // namespace

void OpenPicture(u16* error) {
    if (!ConfirmDiscard()) return;
    char chosen[kNameBufferSize];
    std::strcpy(chosen, shell.fileName);
    if (!RunFileDialog("Open File", chosen, "*.pcx", error) || *error != 0) return;
    // Half a picture is no picture: the one on the screen stays.
    u8 converted = 0;
    Bitmap* picture = ReadPicture(chosen, &converted, error);
    if (*error != 0) return;
    // The user chose to let the changes go.
    DropRecoveryCopyOfPicture(0);
    InstallCanvas(picture, 0, 0, error);
    std::strcpy(shell.fileName, chosen);
    shell.fileNameKnown = 1;
    // A 1-bit copy keeps the file's name, shown in the title, but never replaces
    // the file unasked.
    shell.askForName = converted;
    if (*error == 0) DrawTitleBar("Velumark", shell.fileName, error);
}

void SavePicture(u16* error) {
    if (shell.askForName || (!shell.fileNameKnown && Occupied(shell.fileName))) {
        SavePictureAs(error);
        return;
    }
    WriteCanvas(error);
}

void SavePictureAs(u16* error) {
    char chosen[kNameBufferSize];
    std::strcpy(chosen, shell.fileName);
    if (!ChooseFileToWrite("Save As", chosen, "*.pcx", error)) return;
    // The picture takes the new name, in the title too, only once it is written
    // there. A save that failed keeps the old name, and the next Save asks again:
    // the user wanted another file, so the old one is not replaced unasked.
    char previous[kNameBufferSize];
    std::strcpy(previous, shell.fileName);
    std::strcpy(shell.fileName, chosen);
    WriteCanvas(error);
    if (*error != 0) {
        std::strcpy(shell.fileName, previous);
        shell.askForName = 1;
        return;
    }
    DrawTitleBar("Velumark", shell.fileName, error);
}

void ChooseTextFont(u16* error) {
    if (!RunFileDialog("Load Font", shell.fontPath, "*.fnt", error) || *error != 0) return;
    void* font = LoadFont(shell.fontPath, error);
    if (*error == 0) SetTextFont(font);
}

void CopySelectionToFile(u16* error) {
    if (SelectionBitmap() == nullptr) return;
    if (!ChooseFileToWrite("Save Selection As", shell.selectionFileName, "*.*", error)) return;
    WriteSelectionFile(shell.selectionFileName, error);
}

void PasteFromFile(u16* error) {
    if (!RunFileDialog("Paste From", shell.selectionFileName, "*.*", error) || *error != 0) return;
    u8 converted = 0;
    Bitmap* picture = ReadPicture(shell.selectionFileName, &converted, error);
    if (*error == 0) PasteBitmap(picture, error);
}
