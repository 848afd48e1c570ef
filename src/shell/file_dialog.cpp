// RunFileDialog: the file-selection module, loaded for one call.
#include "src/shell/file_dialog.h"
#include "src/platform/memory.h"
#include "src/platform/modules.h"
#include "src/resources/resource_ids.h"

u8 RunFileDialog(const char* title, char* name, const char* pattern, u16* error) {
    u16 unused;
    void* entry = LoadModule(kFileSelectionModule, &unused, error);
    // A null entry without an error also returns 0, as if nothing was chosen.
    if (*error != 0 || entry == nullptr) return 0;
    const auto selectFile = reinterpret_cast<SelectFileEntry>(entry);
    const u8 chosen = selectFile(name, title, name, pattern, error);
    // The release gets its own code, so it cannot overwrite what selectFile left in error.
    u16 released = 0;
    FreeBlock(entry, &released);
    return chosen;
}
