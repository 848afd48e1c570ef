// Fields read and write their bytes little-endian at any offset, odd ones
// included, and touch no byte outside their own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "abi/field.h"

namespace {

// Sixteen bytes, so the last offset a field may cover is 15.
struct Sixteen {
    static constexpr std::size_t kBytes = 16;
};
template <class T, std::size_t Offset>
using F = layout::Field<Sixteen, T, Offset>;

using Bytes = std::array<std::uint8_t, Sixteen::kBytes>;

// Writes through `field` into a record of 0xEE bytes and returns the record.
template <class Field>
Bytes Written(Field field, const typename Field::Value& value) {
    Bytes b;
    // Both helpers start from the same filler, so a write outside the field shows up as a
    // difference when the whole records are compared.
    b.fill(0xEE);
    field.Set(b.data(), value);
    return b;
}

// Builds the expected record from pairs of offset and byte; offsets not listed stay 0xEE. The
// offsets are not checked here and must be below 16.
Bytes With(std::initializer_list<std::pair<std::size_t, std::uint8_t>> set) {
    Bytes b;
    b.fill(0xEE);
    for (auto [at, v] : set) b[at] = v;
    return b;
}

TEST(Field, ValuesLieLittleEndianAtTheirOffsetAndNowhereElse) {
    EXPECT_EQ(Written(F<std::uint8_t, 15>{}, 0x5A), With({{15, 0x5A}}));
    EXPECT_EQ(Written(F<std::uint16_t, 9>{}, 0x1234), With({{9, 0x34}, {10, 0x12}}));
    // -2 is 0xFFFE in 16 bits: the low byte 0xFE comes first.
    EXPECT_EQ(Written(F<std::int16_t, 1>{}, -2), With({{1, 0xFE}, {2, 0xFF}}));
    EXPECT_EQ(Written(F<std::uint32_t, 3>{}, 0x89ABCDEFu), With({{3, 0xEF}, {4, 0xCD}, {5, 0xAB}, {6, 0x89}}));
    EXPECT_EQ(Written(F<std::uint64_t, 8>{}, 0x0102030405060708u),
              With({{8, 8}, {9, 7}, {10, 6}, {11, 5}, {12, 4}, {13, 3}, {14, 2}, {15, 1}}));
    // Four 16-bit words from offset 7 to 14, so byte 15 must keep its filler. The width 0x0302
    // gives 2 at 11 and 3 at 12.
    EXPECT_EQ(Written(F<Rect, 7>{}, Rect{1, -1, 0x0302, 4}),
              With({{7, 1}, {8, 0}, {9, 0xFF}, {10, 0xFF}, {11, 2}, {12, 3}, {13, 4}, {14, 0}}));
    EXPECT_EQ(Written(F<layout::FarPointer, 12>{}, {0x0010, 0x2345}),
              With({{12, 0x10}, {13, 0}, {14, 0x45}, {15, 0x23}}));
    EXPECT_EQ(Written(F<std::array<std::uint8_t, 2>, 0>{}, {'M', 'Z'}), With({{0, 'M'}, {1, 'Z'}}));
}

TEST(Field, ReadsBackWhatItWrote) {
    Bytes b{};
    const F<std::int16_t, 5> word;
    const F<std::uint32_t, 11> wide;
    const F<Rect, 1> rect;
    word.Set(b.data(), -12345);
    wide.Set(b.data(), 0xFEDCBA98u);
    EXPECT_EQ(word.Get(b.data()), -12345);
    EXPECT_EQ(wide.Get(b.data()), 0xFEDCBA98u);
    // The rectangle covers bytes 1 to 8 and so overwrites the word at 5 and 6, which is why the
    // word is read back before this.
    rect.Set(b.data(), {-3, 4, 640, 400});
    const Rect r = rect.Get(b.data());
    EXPECT_EQ(r.x, -3);
    EXPECT_EQ(r.y, 4);
    EXPECT_EQ(r.width, 640);
    EXPECT_EQ(r.height, 400);
    // One past the field's last byte: 5 + 2.
    EXPECT_EQ(word.kEnd, 7u);
    EXPECT_EQ(rect.kWidth, 8u);
}

}  // namespace
