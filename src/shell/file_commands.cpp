// Open, Save, Save As, Set Font and Copy to File: the commands that name a file.
#include <cstdio>
#include <cstring>

#include "host/dos/errors.h"
#include "host/dos/file_stream.h"
#include "src/editor/commit.h"
#include "src/editor/tools/text.h"
#include "src/editor/view.h"
#include "src/image/pcx.h"
#include "src/platform/ports.h"
#include "src/platform/start.h"
#include "src/platform/text.h"
#include "src/selection/copy_to_file.h"
#include "src/selection/selection.h"
#include "src/shell/file_dialog.h"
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
    WritePcx(shell.fileName, CommitAndGetCanvas(), error);
    // A picture that did not reach the file is still unsaved: Exit must ask.
    if (*error != 0) return;
    ClearModified();
    shell.fileNameKnown = 1;
}

}  // namespace

void OpenPicture(u16* error) {
    if (!ConfirmDiscard()) return;
    char chosen[kNameBufferSize];
    std::strcpy(chosen, shell.fileName);
    if (!RunFileDialog("Open File", chosen, "*.pcx", error) || *error != 0) return;
    // Half a picture is no picture: the one on the screen stays.
    Bitmap* picture = ReadPicture(chosen, error);
    if (*error != 0) return;
    InstallCanvas(picture, 0, 0, error);
    std::strcpy(shell.fileName, chosen);
    shell.fileNameKnown = 1;
    if (*error == 0) DrawTitleBar("Velumark", shell.fileName, error);
}

void SavePicture(u16* error) {
    if (!shell.fileNameKnown && Occupied(shell.fileName)) {
        SavePictureAs(error);
        return;
    }
    WriteCanvas(error);
}

void SavePictureAs(u16* error) {
    if (!RunFileDialog("Save As", shell.fileName, "*.pcx", error) || *error != 0) return;
    shell.fileNameKnown = 1;
    DrawTitleBar("Velumark", shell.fileName, error);
    if (*error == 0) WriteCanvas(error);
}

void ChooseTextFont(u16* error) {
    if (!RunFileDialog("Load Font", shell.fontPath, "*.fnt", error) || *error != 0) return;
    void* font = LoadFont(shell.fontPath, error);
    if (*error == 0) SetTextFont(font);
}

void CopySelectionToFile(u16* error) {
    if (SelectionBitmap() == nullptr) return;
    if (!RunFileDialog("Save Selection As", shell.selectionFileName, "*.*", error) || *error != 0) return;
    WriteSelectionPcx(shell.selectionFileName, error);
}
