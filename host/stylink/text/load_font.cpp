// LoadFont: a .fnt file into far memory, for the Set Font command.
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/dos/file_stream.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/optable.h"
#include "host/stylink/text/font.h"
#include "host/stylink/text/ops.h"

namespace stylink {

namespace {

// Reads the whole file; a DOS error number when it cannot, kErrBadFont when it is
// too large to be a font.
std::uint16_t ReadFontFile(const char* dosPath, std::vector<std::uint8_t>& bytes) {
    std::uint16_t error = 0;
    std::FILE* file = dos::OpenStream(dosPath, "rb", &error);
    if (file == nullptr) return error;
    bytes.resize(kMaxFontBytes + 1);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    error = std::ferror(file) ? dos::StreamError() : kOk;
    std::fclose(file);
    if (error == kOk && bytes.size() > kMaxFontBytes) error = kErrBadFont;
    return error;
}

// A far pointer to the font in the file `dosPath`, read and checked; the program
// never frees it. Null with the DOS error number, kErrBadFont for a file that is
// no sound font, or kErrNoMemory.
void* LoadFont(Platform&, const char* dosPath, std::uint16_t* error) {
    std::uint16_t status = dosPath == nullptr ? kErrFileNotFound : kOk;
    std::vector<std::uint8_t> bytes;
    if (status == kOk) status = ReadFontFile(dosPath, bytes);
    if (status == kOk && !fnt::ReadFnt(bytes)) status = kErrBadFont;
    std::uint8_t* font = nullptr;
    if (status == kOk) {
        const dos::Segment segment = dos::AllocMemory(static_cast<std::uint32_t>(bytes.size()), &status);
        if (segment != 0) {
            font = dos::FarPointer(segment);
            std::memcpy(font, bytes.data(), bytes.size());
        }
    }
    if (error) *error = status;
    return font;
}

}  // namespace

void RegisterLoadFontOps(OpTable& t) { t.Add<op::LoadFont>(LoadFont); }

}  // namespace stylink
