// The desktop's clipboard, through the display: the program's Cut and Copy are
// offered there, and a picture another program put there is handed to Paste as
// the bytes of its file.
#include <cstdio>

#include "abi/desktop_clipboard.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

std::uint8_t DesktopClipboard(Platform& p) {
    switch (p.display.DesktopClipboard()) {
        case display::Display::Clipboard::None: return kNoDesktopClipboard;
        case display::Display::Clipboard::Quiet: return kDesktopClipboardQuiet;
        case display::Display::Clipboard::PictureOffered: return kDesktopPictureOffered;
    }
    return kNoDesktopClipboard;
}

void OfferClipboardPicture(Platform& p, const std::uint8_t* png, std::uint32_t pngSize, const std::uint8_t* pbm,
                           std::uint32_t pbmSize) {
    p.display.OfferClipboardPicture({png, png + pngSize}, {pbm, pbm + pbmSize});
}

// The bytes go into a stream of memory that owns its buffer and frees it when
// the program closes it, so nothing of the hand-over outlives the paste.
void* TakeDesktopPicture(Platform& p) {
    const std::vector<std::uint8_t> bytes = p.display.TakeDesktopPicture();
    if (bytes.empty()) return nullptr;
    std::FILE* file = fmemopen(nullptr, bytes.size(), "w+");
    if (file == nullptr) return nullptr;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fclose(file);
        return nullptr;
    }
    std::rewind(file);
    return file;
}

}  // namespace

void RegisterClipboardOps(OpTable& t) {
    t.Add<op::DesktopClipboard>(DesktopClipboard);
    t.Add<op::OfferClipboardPicture>(OfferClipboardPicture);
    t.Add<op::TakeDesktopPicture>(TakeDesktopPicture);
}

}  // namespace stylink
