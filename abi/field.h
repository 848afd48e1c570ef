// The fields of byte layouts: records in far memory and in files that the program,
// its modules, the tools and the platform all read and write. A layout is a tag
// type that names the record and its size in bytes; a Field names the record it
// belongs to, the type of its value (and so its width) and its offset, and is the
// one way a field is read or written. A field that would reach past the end of its
// record does not compile. Values are little-endian and need no alignment: the
// event record keeps its pen coordinates at odd offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "abi/rect.h"

namespace layout {

// A far pointer as records store it: the offset word, then the segment word.
// 0:0 is no pointer.
struct FarPointer {
    std::uint16_t offset = 0;
    std::uint16_t segment = 0;
    friend bool operator==(const FarPointer&, const FarPointer&) = default;
};

// How a value of each type lies in its bytes.
template <class T>
struct Codec;

// Integers of one to eight bytes.
template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 8;

template <Integer T>
struct Codec<T> {
    static constexpr std::size_t kWidth = sizeof(T);
    static T Load(const std::uint8_t* p) {
        std::make_unsigned_t<T> v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::make_unsigned_t<T>>(p[i]) << (8 * i);
        return static_cast<T>(v);
    }
    static void Store(std::uint8_t* p, T value) {
        const auto v = static_cast<std::make_unsigned_t<T>>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

// Four words: x, y, width, height.
template <>
struct Codec<Rect> {
    static constexpr std::size_t kWidth = 8;
    static Rect Load(const std::uint8_t* p) {
        using W = Codec<std::int16_t>;
        return {W::Load(p), W::Load(p + 2), W::Load(p + 4), W::Load(p + 6)};
    }
    static void Store(std::uint8_t* p, const Rect& r) {
        using W = Codec<std::int16_t>;
        W::Store(p, r.x);
        W::Store(p + 2, r.y);
        W::Store(p + 4, r.width);
        W::Store(p + 6, r.height);
    }
};

template <>
struct Codec<FarPointer> {
    static constexpr std::size_t kWidth = 4;
    static FarPointer Load(const std::uint8_t* p) {
        using W = Codec<std::uint16_t>;
        return {W::Load(p), W::Load(p + 2)};
    }
    static void Store(std::uint8_t* p, const FarPointer& f) {
        using W = Codec<std::uint16_t>;
        W::Store(p, f.offset);
        W::Store(p + 2, f.segment);
    }
};

// Values one after another: a signature or a name (bytes kept as they are), a
// table of words or of far pointers.
template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    static constexpr std::size_t kWidth = N * Codec<T>::kWidth;
    static std::array<T, N> Load(const std::uint8_t* p) {
        std::array<T, N> a;
        for (std::size_t i = 0; i < N; ++i) a[i] = Codec<T>::Load(p + i * Codec<T>::kWidth);
        return a;
    }
    static void Store(std::uint8_t* p, const std::array<T, N>& a) {
        for (std::size_t i = 0; i < N; ++i) Codec<T>::Store(p + i * Codec<T>::kWidth, a[i]);
    }
};

template <class Record, class T, std::size_t Offset>
struct Field {
    using Value = T;
    static constexpr std::size_t kOffset = Offset;
    static constexpr std::size_t kWidth = Codec<T>::kWidth;
    static constexpr std::size_t kEnd = Offset + kWidth;
    static_assert(kEnd <= Record::kBytes, "the field reaches past the end of its record");

    static T Get(const void* record) { return Codec<T>::Load(At(record)); }
    static void Set(void* record, const T& value) { Codec<T>::Store(At(record), value); }

    // The field's first byte, for a run read or written in place.
    static const std::uint8_t* At(const void* record) { return static_cast<const std::uint8_t*>(record) + Offset; }
    static std::uint8_t* At(void* record) { return static_cast<std::uint8_t*>(record) + Offset; }
};

}  // namespace layout
