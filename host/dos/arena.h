// Far memory: one paragraph-aligned arena of 1 MiB + 64 KiB. Segment S is arena
// offset 16 * S, so every block handed out starts at offset 0 of its segment and a
// 16-bit handle can name it. Block bookkeeping lives on the host side, never in
// the arena, so a stray write by the program cannot corrupt the allocator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

namespace dos {

using Segment = std::uint16_t;

inline constexpr std::size_t kParagraph = 16;
inline constexpr std::size_t kArenaBytes = (1u << 20) + (64u << 10);

// DOS error numbers the memory services give.
inline constexpr std::uint16_t kErrNoMemory = 8;
inline constexpr std::uint16_t kErrBadBlock = 9;

class Arena {
public:
    Arena();

    // A block of at least `bytes` bytes at offset 0 of its segment, or 0 when no
    // free run is large enough. Segment 0 is never handed out.
    Segment Allocate(std::uint32_t bytes);
    // false when `segment` is not the start of a live block.
    bool Free(Segment segment);
    bool IsBlock(Segment segment) const;
    std::uint32_t BlockBytes(Segment segment) const;
    // What all live blocks hold together, in bytes.
    std::size_t LiveBytes() const;

    std::uint8_t* Base() { return bytes_.get(); }
    const std::uint8_t* Base() const { return bytes_.get(); }
    bool Contains(const void* p) const;

    std::uint8_t* At(Segment segment) { return bytes_.get() + std::size_t{segment} * kParagraph; }
    // The segment of a paragraph-aligned pointer into the arena; nullopt-like 0 otherwise.
    Segment SegmentOf(const void* p) const;

private:
    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<std::uint8_t[], FreeBytes> bytes_;
    std::map<Segment, std::uint32_t> blocks_;  // start segment -> length in paragraphs
};

}  // namespace dos
