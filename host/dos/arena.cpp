#include "host/dos/arena.h"

#include <cstdlib>
#include <new>

namespace dos {

namespace {
// Segment 0 holds the interrupt vector table's image and is never allocated; the
// first block starts one paragraph in so no valid block has segment 0.
constexpr std::uint32_t kFirstSegment = 0x40;
// 1,114,112 / 16 = 69,632 paragraphs, more than 16 bits can name, so Allocate checks a block's
// start and its end separately.
constexpr std::uint32_t kSegmentCount = kArenaBytes / kParagraph;
}  // namespace

// Zeroed by calloc: a block this large comes fresh from the kernel, already zero,
// so no page is touched (and faulted in) before the program uses it.
Arena::Arena() : bytes_(static_cast<std::uint8_t*>(std::calloc(kArenaBytes, 1))) {
    if (bytes_ == nullptr) throw std::bad_alloc();
}

Segment Arena::Allocate(std::uint32_t bytes) {
    // Zero bytes still take one paragraph, so every block has a segment of its own; 17 bytes take
    // 2.
    const std::uint32_t paragraphs = bytes == 0 ? 1 : (bytes + kParagraph - 1) / kParagraph;
    std::uint32_t candidate = kFirstSegment;
    // With blocks at 0x40 (2 paragraphs) and 0x45, a request for 3 moves the candidate to 0x42 and
    // stops, since 0x45 - 0x42 = 3.
    for (const auto& [start, length] : blocks_) {
        if (start >= candidate && start - candidate >= paragraphs) break;
        candidate = std::max<std::uint32_t>(candidate, std::uint32_t{start} + length);
    }
    // Segments are 16-bit: the last block must start below 0x10000.
    if (candidate > 0xFFFF || candidate + paragraphs > kSegmentCount) return 0;
    blocks_.emplace(static_cast<Segment>(candidate), paragraphs);
    return static_cast<Segment>(candidate);
}

bool Arena::Free(Segment segment) { return blocks_.erase(segment) == 1; }

bool Arena::IsBlock(Segment segment) const { return blocks_.contains(segment); }

std::uint32_t Arena::BlockBytes(Segment segment) const {
    auto it = blocks_.find(segment);
    return it == blocks_.end() ? 0 : it->second * kParagraph;
}

bool Arena::Contains(const void* p) const {
    auto* b = static_cast<const std::uint8_t*>(p);
    return b >= bytes_.get() && b < bytes_.get() + kArenaBytes;
}

Segment Arena::SegmentOf(const void* p) const {
    if (!Contains(p)) return 0;
    auto offset = static_cast<std::size_t>(static_cast<const std::uint8_t*>(p) - bytes_.get());
    // The arena's last 64 KiB lie past segment 0xFFFF and have no handle.
    if (offset % kParagraph != 0 || offset / kParagraph > 0xFFFF) return 0;
    return static_cast<Segment>(offset / kParagraph);
}

std::size_t Arena::LiveBytes() const {
    std::size_t paragraphs = 0;
    for (const auto& [start, length] : blocks_) paragraphs += length;
    return paragraphs * kParagraph;
}

}  // namespace dos
