// PCL as our LaserJet driver writes it: margins, the resolution, raster graphics
// started and ended, and rows transferred uncompressed (ESC * b # W). Commands are
// parsed by PCL's own grammar, so unknown ones, and the data of any ...W command,
// are skipped whole.
#include <cstddef>
#include <optional>
#include <string>

#include "tools/prn/decode.h"

namespace prn {

namespace {

constexpr std::uint8_t kEsc = 0x1b, kFormFeed = 0x0c;

// The group and final ranges do not overlap, so a parameter's letter alone tells whether the
// command goes on (lower case) or ends (upper case).
bool IsParameterised(std::uint8_t c) { return c >= '!' && c <= '/'; }
bool IsGroup(std::uint8_t c) { return c >= '`' && c <= '~'; }
bool IsFinal(std::uint8_t c) { return c >= '@' && c <= '^'; }

// Walks the stream with `at_`, which the methods move past what they have consumed. Cut sets
// `stopped_`, which ends Read's loop; the pages decoded so far are still returned.
class LaserJetReader {
public:
    explicit LaserJetReader(std::span<const std::uint8_t> s) : s_(s) {}

    Decoded Read() {
        while (at_ < s_.size() && !stopped_) {
            const std::uint8_t c = s_[at_];
            if (c == kEsc) {
                Command();
            } else {
                // Other control bytes, such as a line feed, are passed over without a warning.
                if (c == kFormFeed)
                    NewPage();
                else if (c >= ' ')
                    pages_.WarnOnce(at_, "text is not drawn");
                ++at_;
            }
        }
        return pages_.Finish();
    }

private:
    void NewPage() {
        pages_.EndPage();
        row_ = 0;
    }

    void Cut(const std::string& what) {
        pages_.Warn(at_, "the stream ends inside " + what);
        stopped_ = true;
    }

    void Command() {
        const std::size_t start = at_++;
        if (at_ >= s_.size()) return Cut("a command");
        const std::uint8_t first = s_[at_];
        // Without a parameter character the command is just ESC and one byte.
        if (!IsParameterised(first)) {
            ++at_;
            if (first == 'E')
                NewPage();
            else
                pages_.Warn(start, "unknown command ESC " + ByteName(first) + " skipped");
            return;
        }
        ++at_;
        // A group letter, absent in a few commands (ESC ( 8U).
        std::uint8_t group = 0;
        if (at_ < s_.size() && IsGroup(s_[at_])) group = s_[at_++];
        // Parameters follow, combined while their letters are lower case.
        for (;;) {
            // In ESC *b0m2W the first pass reads 0 and 'm' and sets the compression; the second
            // reads 2 and 'W', which ends the command and takes two data bytes as a row.
            const auto value = Value();
            if (!value) return Cut("a command");
            if (at_ >= s_.size()) return Cut("a command");
            const std::uint8_t letter = s_[at_++];
            const bool last = IsFinal(letter);
            if (!last && !IsGroup(letter)) {
                pages_.Warn(start, "malformed command skipped");
                return;
            }
            // Combined letters are raised to capitals, 'm' (0x6d) to 'M' (0x4d), so Parameter
            // compares with one form only.
            const auto name = static_cast<char>(last ? letter : letter - 32);
            Parameter(start, static_cast<char>(first), static_cast<char>(group), name, *value);
            // A parameter may have hit the end of the stream in its data; going on would warn a
            // second time.
            if (last || stopped_) return;
        }
    }

    // A signed decimal value, possibly with a fraction, possibly empty (0). Nothing
    // when the stream ends inside it.
    std::optional<long> Value() {
        long value = 0;
        bool negative = false;
        if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) negative = s_[at_++] == '-';
        while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
            // Once the value reaches 1,000,000,000 further digits are consumed but not added,
            // which bounds it.
            if (value < 1'000'000'000) value = value * 10 + (s_[at_] - '0');
            ++at_;
        }
        // A fraction is dropped, not rounded: 7.5 gives 7.
        if (at_ < s_.size() && s_[at_] == '.') {
            ++at_;
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
        }
        if (at_ >= s_.size()) return std::nullopt;
        return negative ? -value : value;
    }

    // Acts on row transfers and the compression mode. Margin, resolution and the other known
    // commands just escape the warning; no margin is passed on to the page.
    void Parameter(std::size_t start, char kind, char group, char name, long value) {
        const std::string text =
            std::string("ESC ") + kind + (group ? std::string(1, group) : "") + std::to_string(value) + name;
        if (kind == '*' && group == 'b' && name == 'W') return Row(start, value);
        if (kind == '*' && group == 'b' && name == 'M') {
            compression_ = value;
            if (value != 0) pages_.Warn(start, text + ": compressed rows are not read; they print blank");
            return;
        }
        const bool known = (kind == '*' && group == 'r' && (name == 'A' || name == 'B' || name == 'C')) ||
                           (kind == '*' && group == 't' && name == 'R') ||
                           (kind == '&' && group == 'l' && name == 'E') || (kind == '&' && group == 'a' && name == 'L');
        if (known) return;
        pages_.Warn(start, "unknown command " + text + " skipped");
        // Any command ending in W carries that many bytes of data.
        if (name == 'W') Skip(value, "the data of " + text);
    }

    void Skip(long count, const std::string& what) {
        if (count < 0) return;
        // Measures against the bytes left, so `at_` does not pass the end and later subtractions
        // from the size cannot wrap.
        if (static_cast<std::size_t>(count) > s_.size() - at_) return Cut(what);
        at_ += static_cast<std::size_t>(count);
    }

    void Row(std::size_t start, long count) {
        if (count < 0) {
            pages_.Warn(start, "a raster row of " + std::to_string(count) + " bytes skipped");
            return;
        }
        const std::size_t bytes = static_cast<std::size_t>(count);
        if (bytes > s_.size() - at_)
            return Cut("a raster row (" + std::to_string(s_.size() - at_) + " of " + std::to_string(bytes) +
                       " bytes); the row is left out");
        const auto data = s_.subspan(at_, bytes);
        // Moves past the data before the size check, so that a row left out is not then read as
        // commands.
        at_ += bytes;
        // The limit is 1,048,576 dots, or 131,072 bytes in a row.
        if (row_ >= kMaxDots || bytes * 8 > static_cast<std::size_t>(kMaxDots)) {
            pages_.WarnOnce(start,
                            "the page is larger than " + std::to_string(kMaxDots) + " dots; the rest is left out");
            return;
        }
        // A compressed row still takes its place, so rows after it keep their position; its width
        // comes from the number of bytes sent.
        if (compression_ == 0)
            pages_.current().MarkRow(row_, data);
        else
            pages_.current().Extend(static_cast<int>(bytes * 8), row_ + 1);
        ++row_;
    }

    std::span<const std::uint8_t> s_;
    std::size_t at_ = 0;
    bool stopped_ = false;
    int row_ = 0;  // the next raster row on the page
    // Holds from one ESC *b#M to the next; 0 means rows are uncompressed.
    long compression_ = 0;
    PageBuilder pages_;
};

}  // namespace

Decoded DecodeLaserJet(std::span<const std::uint8_t> stream) { return LaserJetReader(stream).Read(); }

}  // namespace prn
