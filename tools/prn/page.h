// A printed sheet as velumark-prn sees it, and what reading a printer stream
// gives: the pages, and warnings about what was skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace prn {

// The dots of one page, 1 = black, from the point where printing started: rows of
// whole bytes with the leftmost dot in bit 7, as a PBM picture holds them. Only
// rows something was printed on are stored, so a stream cannot make the page
// cost more memory than its own length. The size is the extent of the graphics
// commands, blank dots included: a row of 2 bytes makes the page 16 dots wide.
class Page {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    bool Black(int x, int y) const;
    // Row y's bytes; shorter than the page is wide (or empty) where the rest is blank.
    std::span<const std::uint8_t> Row(int y) const;

    // ORs `bits` into row y from its first dot.
    void MarkRow(int y, std::span<const std::uint8_t> bits);
    void MarkDot(int x, int y);
    // The page reaches at least `width` x `height` dots.
    void Extend(int width, int height);

private:
    std::map<int, std::vector<std::uint8_t>> rows_;
    int width_ = 0;
    int height_ = 0;
};

struct Decoded {
    std::vector<Page> pages;
    std::vector<std::string> warnings;  // the first kMaxWarnings, each with its byte offset
    std::size_t moreWarnings = 0;       // how many were left out after those
};

inline constexpr std::size_t kMaxWarnings = 20;

// A byte as a warning shows it: itself when printable, else 0x1b and the like.
std::string ByteName(std::uint8_t c);

// What a decoder builds as it reads: the page under way, the pages done and the
// warnings.
class PageBuilder {
public:
    Page& current() { return current_; }
    // The page under way is done, when anything was printed on it.
    void EndPage();
    void Warn(std::size_t offset, const std::string& text);
    // The same warning once per stream (text is not drawn, say).
    void WarnOnce(std::size_t offset, const std::string& text);
    Decoded Finish();

private:
    Page current_;
    Decoded done_;
    std::vector<std::string> once_;
};

}  // namespace prn
