// ESC/P as our Epson driver writes it: the line spacing, 8-pin bit images
// (ESC * m, and the older ESC K, L, Y, Z) and line feeds. The paper moves in
// 1/216 inch; the pins lie 1/72 inch apart, so a dot row is 3 of those steps and a
// band of 8 rows starts at the row the paper has reached. Each column byte is one
// dot across, whatever the mode's dot density, as the driver's one mode prints.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/prn/decode.h"

namespace prn {

namespace {

constexpr std::uint8_t kEsc = 0x1b, kLineFeed = 0x0a, kReturn = 0x0d, kFormFeed = 0x0c;
constexpr int kDefaultSpacing = 36;  // 1/6 inch

// How many parameter bytes an ESC command we skip carries; -1 for an unknown one.
int ParameterCount(std::uint8_t command) {
    switch (command) {
        case '4':
        case '5':
        case '8':
        case '9':
        case '<':
        case 'E':
        case 'F':
        case 'G':
        case 'H':
        case 'M':
        case 'O':
        case 'P':
        case 'T':
        case 'g': return 0;
        case '!':
        case '-':
        case 'C':
        case 'N':
        case 'Q':
        case 'R':
        case 'S':
        case 'U':
        case 'W':
        case 'a':
        case 'k':
        case 'l':
        case 'p':
        case 'r':
        case 't':
        case 'w':
        case 'x': return 1;
        case '$':
        case '\\': return 2;
        default: return -1;
    }
}

class EpsonReader {
public:
    explicit EpsonReader(std::span<const std::uint8_t> s) : s_(s) {}

    Decoded Read() {
        while (at_ < s_.size() && !stopped_) {
            const std::uint8_t c = s_[at_++];
            switch (c) {
                case kEsc: Command(at_ - 1); break;
                case kLineFeed: Feed(spacing_); break;
                case kReturn: column_ = 0; break;
                case kFormFeed:
                    pages_.EndPage();
                    paper_ = 0;
                    column_ = 0;
                    break;
                default:
                    if (c >= ' ') pages_.WarnOnce(at_ - 1, "text is not drawn");
                    break;
            }
        }
        return pages_.Finish();
    }

private:
    // The printer's line feed also returns the head to the left margin.
    void Feed(long steps) {
        paper_ += steps;
        column_ = 0;
    }

    void Cut(const std::string& what) {
        pages_.Warn(at_, "the stream ends inside " + what);
        stopped_ = true;
    }

    bool Need(std::size_t count, const std::string& what) {
        if (count <= s_.size() - at_) return true;
        Cut(what);
        return false;
    }

    void Command(std::size_t start) {
        if (!Need(1, "a command")) return;
        const std::uint8_t command = s_[at_++];
        switch (command) {
            case 'A':
                if (Need(1, "a command")) spacing_ = 3 * s_[at_++];
                return;
            case '3':
                if (Need(1, "a command")) spacing_ = s_[at_++];
                return;
            case '0': spacing_ = 27; return;
            case '1': spacing_ = 21; return;
            case '2': spacing_ = kDefaultSpacing; return;
            case 'J':
                if (Need(1, "a command")) paper_ += s_[at_++];
                return;
            case '@': spacing_ = kDefaultSpacing; return;
            case '*':
                if (!Need(3, "a command")) return;
                ++at_;  // the mode: the dot density, which a column byte does not change
                return Image(start);
            case 'K':
            case 'L':
            case 'Y':
            case 'Z':
                if (!Need(2, "a command")) return;
                return Image(start);
            default: break;
        }
        const int count = ParameterCount(command);
        if (count < 0) {
            pages_.Warn(start, "unknown command ESC " + ByteName(command) + " skipped");
        } else if (Need(static_cast<std::size_t>(count), "a command")) {
            at_ += static_cast<std::size_t>(count);
        }
    }

    // nL nH, then that many column bytes, bit 7 the top pin.
    void Image(std::size_t start) {
        const std::size_t columns = s_[at_] | static_cast<std::size_t>(s_[at_ + 1]) << 8;
        at_ += 2;
        if (!Need(columns, "a bit image (" + std::to_string(s_.size() - at_) + " of " + std::to_string(columns) +
                               " columns); the band is left out"))
            return;
        const long row = paper_ / 3;
        if (row + 8 > kMaxDots || column_ + static_cast<long>(columns) > kMaxDots) {
            pages_.WarnOnce(start,
                            "the page is larger than " + std::to_string(kMaxDots) + " dots; the rest is left out");
            at_ += columns;
            return;
        }
        Page& page = pages_.current();
        for (std::size_t i = 0; i < columns; ++i) {
            const std::uint8_t pins = s_[at_ + i];
            const auto x = static_cast<int>(column_ + static_cast<long>(i));
            for (int pin = 0; pin < 8; ++pin)
                if (pins & (0x80 >> pin)) page.MarkDot(x, static_cast<int>(row) + pin);
        }
        page.Extend(static_cast<int>(column_ + static_cast<long>(columns)), static_cast<int>(row) + 8);
        at_ += columns;
        column_ += static_cast<long>(columns);
    }

    std::span<const std::uint8_t> s_;
    std::size_t at_ = 0;
    bool stopped_ = false;
    long paper_ = 0;  // how far the paper has moved on this page, in 1/216 inch
    long spacing_ = kDefaultSpacing;
    long column_ = 0;  // the head's position in dots from the left margin
    PageBuilder pages_;
};

}  // namespace

Decoded DecodeEpson(std::span<const std::uint8_t> stream) { return EpsonReader(stream).Read(); }

}  // namespace prn
