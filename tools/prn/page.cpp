/*
 * Holds a page as a sparse map of bit-packed rows, and collects pages and warnings while a decoder
 * runs. Decoders draw on the builder's current page, which EndPage moves to the result before
 * starting a new one. Finish closes the last page and hands the result over, so it has to be the
 * final call.
 */
#include "tools/prn/page.h"

#include <algorithm>

namespace prn {

// For x = 10 this reads byte 1 and shifts by 5. The range tests come first, so a dot outside the
// stored bytes is white and row[byte] is not touched.
bool Page::Black(int x, int y) const {
    const auto row = Row(y);
    const auto byte = static_cast<std::size_t>(x / 8);
    return x >= 0 && byte < row.size() && ((row[byte] >> (7 - x % 8)) & 1);
}

std::span<const std::uint8_t> Page::Row(int y) const {
    const auto it = rows_.find(y);
    if (it == rows_.end()) return {};
    return it->second;
}

void Page::MarkRow(int y, std::span<const std::uint8_t> bits) {
    Extend(static_cast<int>(bits.size() * 8), y + 1);
    // An all-zero row has already extended the page, so it needs no storage.
    if (std::none_of(bits.begin(), bits.end(), [](std::uint8_t b) { return b != 0; })) return;
    auto& row = rows_[y];
    if (row.size() < bits.size()) row.resize(bits.size());
    for (std::size_t i = 0; i < bits.size(); ++i) row[i] |= bits[i];
}

void Page::MarkDot(int x, int y) {
    Extend(x + 1, y + 1);
    auto& row = rows_[y];
    const auto byte = static_cast<std::size_t>(x / 8);
    if (row.size() <= byte) row.resize(byte + 1);
    row[byte] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

void Page::Extend(int width, int height) {
    width_ = std::max(width_, width);
    height_ = std::max(height_, height);
}

std::string ByteName(std::uint8_t c) {
    if (c >= ' ' && c < 127) return std::string(1, static_cast<char>(c));
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[c >> 4] + digits[c & 15];
}

void PageBuilder::EndPage() {
    if (current_.width() > 0 && current_.height() > 0) done_.pages.push_back(std::move(current_));
    // Moving a page leaves its width and height as they were, so the fresh Page is what resets the
    // size.
    current_ = Page{};
}

void PageBuilder::Warn(std::size_t offset, const std::string& text) {
    if (done_.warnings.size() < kMaxWarnings)
        done_.warnings.push_back("byte " + std::to_string(offset) + ": " + text);
    else
        ++done_.moreWarnings;
}

void PageBuilder::WarnOnce(std::size_t offset, const std::string& text) {
    if (std::find(once_.begin(), once_.end(), text) != once_.end()) return;
    once_.push_back(text);
    Warn(offset, text);
}

Decoded PageBuilder::Finish() {
    EndPage();
    return std::move(done_);
}

}  // namespace prn
