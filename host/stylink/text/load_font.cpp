// LoadFont: a .fnt file into far memory, for the Set Font command.
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/dos/file_stream.h"
#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"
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

// A font loaded before with these very bytes, still as it was loaded; null when
// there is none.
std::uint8_t* LoadedBefore(const TextState& text, std::span<const std::uint8_t> bytes) {
    for (const LoadedFont& f : text.loadedFonts)
        if (f.size == bytes.size() && std::memcmp(f.font, bytes.data(), bytes.size()) == 0) return f.font;
    return nullptr;
}

// A far pointer to the font in the file `dosPath`, read and checked; the program
// never frees it, so a font chosen again is the one loaded the first time and
// choosing fonts all day takes no more memory than the fonts there are. Null with
// the DOS error number, kErrBadFont for a file that is no sound font, or
// kErrNoMemory.
void* LoadFont(Platform& p, const char* dosPath, std::uint16_t* error) {
    std::uint16_t status = dosPath == nullptr ? kErrFileNotFound : kOk;
    std::vector<std::uint8_t> bytes;
    if (status == kOk) status = ReadFontFile(dosPath, bytes);
    if (status == kOk && !fnt::ReadFnt(bytes)) status = kErrBadFont;
    std::uint8_t* font = nullptr;
    if (status == kOk) font = LoadedBefore(p.text, bytes);
    if (status == kOk && font == nullptr) {
        const dos::Segment segment = dos::AllocMemory(static_cast<std::uint32_t>(bytes.size()), &status);
        if (segment != 0) {
            font = dos::FarPointer(segment);
            std::memcpy(font, bytes.data(), bytes.size());
            p.text.loadedFonts.push_back({font, bytes.size()});
        }
    }
    if (error) *error = status;
    return font;
}

}  // namespace

void RegisterLoadFontOps(OpTable& t) { t.Add<op::LoadFont>(LoadFont); }

}  // namespace stylink
