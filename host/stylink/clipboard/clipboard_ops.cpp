// The desktop's clipboard, through the display: the program's Cut and Copy are
// offered there, and a picture another program put there is handed to Paste as
// the bytes of its file.
#include <sys/mman.h>
#include <unistd.h>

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

// The bytes go into a file of memory, which the system removes when the program
// closes the stream: nothing of the hand-over outlives the paste. (A stream of
// fmemopen's own buffer, written and read back, did not give the same bytes
// where they held zero bytes.)
void* TakeDesktopPicture(Platform& p) {
    const std::vector<std::uint8_t> bytes = p.display.TakeDesktopPicture();
    if (bytes.empty()) return nullptr;
    const int fd = memfd_create("desktop picture", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    std::FILE* file = written == bytes.size() && lseek(fd, 0, SEEK_SET) == 0 ? fdopen(fd, "rb") : nullptr;
    if (file == nullptr) close(fd);
    return file;
}

}  // namespace

void RegisterClipboardOps(OpTable& t) {
    t.Add<op::DesktopClipboard>(DesktopClipboard);
    t.Add<op::OfferClipboardPicture>(OfferClipboardPicture);
    t.Add<op::TakeDesktopPicture>(TakeDesktopPicture);
}

}  // namespace stylink
