// Kind "pbm": a "BI" bitmap from a PBM picture, plain (P1, readable in a diff)
// or raw (P4). '#' comments are allowed where the format allows them.
#include <cctype>

#include "host/stylink/resources/bitmap_codec.h"
#include "tools/resbuild/compiler.h"

namespace resbuild {

namespace {

// Walks the bytes once with a cursor, at_: the two-byte magic, width, height, then plain digits or
// packed bits. SkipBlanks alone advances line_, so errors name the line reached. The bytes and the
// path are held by reference and must outlive the reader.
class PbmReader {
public:
    PbmReader(const Bytes& bytes, const std::filesystem::path& file) : bytes_(bytes), file_(file) {}

    Result<resfile::Picture> Read() {
        if (bytes_.size() < 2 || bytes_[0] != 'P' || (bytes_[1] != '1' && bytes_[1] != '4'))
            return InputError(file_, 1, "not a PBM picture (P1 or P4)");
        const bool plain = bytes_[1] == '1';
        at_ = 2;
        const long width = Number();
        const long height = Number();
        // A missing number arrives here as -1 and fails the same test as a zero or oversized one.
        // The casts below rely on this range.
        if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
            return InputError(file_, line_, "width and height must be 1 to 65535");
        resfile::Picture picture =
            resfile::BlankPicture(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
        if (plain) return ReadPlain(picture);
        // Number stops right behind the last digit. SkipBlanks would be wrong here, since a pixel
        // byte may equal a blank or '#'.
        ++at_;  // the one blank before the raw bits
        // Each row is padded to a whole byte: width 10 gives 17 / 8 = 2 bytes.
        const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
        // The first test keeps the unsigned subtraction from wrapping when the file ends at the
        // height.
        if (at_ > bytes_.size() || bytes_.size() - at_ < rowBytes * static_cast<std::size_t>(height))
            return InputError(file_, line_, "raw pixels cut short");
        // The top bit is the leftmost pixel: x = 10 tests byte 1 of its row with mask 0x20.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (bytes_[at_ + static_cast<std::size_t>(y) * rowBytes + x / 8] & (0x80 >> (x % 8)))
                    picture.SetBlack(x, y);
        return picture;
    }

private:
    Result<resfile::Picture> ReadPlain(resfile::Picture& picture) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // Blanks between pixels are optional, so "101" is three pixels.
                SkipBlanks();
                if (at_ >= bytes_.size()) return InputError(file_, line_, "pixels cut short");
                if (bytes_[at_] != '0' && bytes_[at_] != '1')
                    return InputError(file_, line_, "expected a pixel, 0 or 1");
                if (bytes_[at_++] == '1') picture.SetBlack(x, y);
            }
        SkipBlanks();
        if (at_ != bytes_.size()) return InputError(file_, line_, "more pixels than the picture has");
        return picture;
    }

    void SkipBlanks() {
        while (at_ < bytes_.size()) {
            const char c = static_cast<char>(bytes_[at_]);
            // Stops at the newline without consuming it, so the next turn counts the line.
            if (c == '#') {
                while (at_ < bytes_.size() && bytes_[at_] != '\n') ++at_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                if (c == '\n') ++line_;
                ++at_;
            } else {
                return;
            }
        }
    }

    // A header number, or -1.
    long Number() {
        SkipBlanks();
        long value = -1;
        // Stops once the value passes 65535, so it stays at or below 655359 and cannot overflow;
        // Read then rejects it.
        while (at_ < bytes_.size() && std::isdigit(bytes_[at_]) && value < 0x10000)
            value = (value < 0 ? 0 : value * 10) + (bytes_[at_++] - '0');
        return value;
    }

    const Bytes& bytes_;
    const std::filesystem::path& file_;
    std::size_t at_ = 0;
    int line_ = 1;
};

Result<Bytes> CompilePbm(const Input& input) {
    auto bytes = ReadBinary(input.path);
    if (!bytes) return bytes.error();
    auto picture = PbmReader(*bytes, input.path).Read();
    if (!picture) return picture.error();
    auto bitmap = resfile::EncodeBitmap(*picture);
    if (!bitmap) return InputError(input.path, 0, bitmap.error().message);
    return std::move(*bitmap);
}

const Registration pbm{"pbm", CompilePbm};

}  // namespace

}  // namespace resbuild
