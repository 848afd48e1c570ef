// Saving a picture in the kind of file its name's extension asks for.
#include <cctype>
#include <cstring>
#include <vector>

#include "host/dos/file_stream.h"
#include "src/image/netpbm.h"
#include "src/image/pcx.h"
#include "src/image/picture_file.h"
#include "src/image/png.h"

namespace {

// The name's extension, without its dot, is one of `extensions`.
bool ExtensionIs(const char* path, std::initializer_list<const char*> extensions) {
    const char* dot = std::strrchr(path, '.');
    if (dot == nullptr || std::strpbrk(dot, "\\/:") != nullptr) return false;
    for (const char* extension : extensions) {
        std::size_t i = 0;
        while (extension[i] != '\0' && std::toupper(static_cast<unsigned char>(dot[1 + i])) == extension[i]) ++i;
        if (extension[i] == '\0' && dot[1 + i] == '\0') return true;
    }
    return false;
}

}  // namespace

void WritePicture(const char* path, const Bitmap* b, u16* error) {
    std::vector<std::uint8_t> bytes;
    if (ExtensionIs(path, {"PNG"})) {
        if (!EncodePng(b, &bytes)) {
            *error = dos::kErrWriteFault;
            return;
        }
    } else if (ExtensionIs(path, {"PBM", "PGM", "PPM", "PNM"})) {
        EncodePbm(b, &bytes);
    } else {
        WritePcx(path, b, error);
        return;
    }
    *error = dos::SaveFile(path, bytes.data(), bytes.size());
}
