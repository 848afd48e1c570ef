/*
 * Supplies fonts as pointers to resource data, either loaded from the built program or serialised
 * from a face made here and copied to far memory. Far memory must be up before a font is asked
 * for, so a test machine comes first.
 */
#include "tests/support/fonts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/dos/memory.h"
#include "src/platform/resources.h"
#include "tools/fnt/fnt_writer.h"

namespace test {

void* FontResource(std::uint16_t id) {
    u16 error = 0, unused = 0;
    OpenResourceFile(VELUMARK_BINARY, &error);
    EXPECT_EQ(error, 0);
    void* font = LoadResource(id, &unused, &error);
    EXPECT_EQ(error, 0) << "resource " << id;
    return font;
}

void* InFarMemory(const std::vector<std::uint8_t>& bytes) {
    std::uint16_t error = 0;
    std::uint8_t* far = dos::FarPointer(dos::AllocMemory(static_cast<std::uint32_t>(bytes.size()), &error));
    EXPECT_EQ(error, 0);
    std::memcpy(far, bytes.data(), bytes.size());
    return far;
}

fnt::Face TinyFace() {
    fnt::Face face;
    face.name = "Tiny";
    face.pixelHeight = 3;
    face.avgWidth = 3;
    face.first = 'A';
    face.last = 'B';
    // Each glyph is its width and one byte per row, leftmost pixel in the top bit: 0x40 is .#. and
    // 0xA0 is #.# in a glyph 3 wide.
    face.glyphs = {{3, {0x40, 0xA0, 0xE0}}, {2, {0xC0, 0x80, 0xC0}}};
    return face;
}

void* TinyFont() {
    auto bytes = fnt::WriteFnt(TinyFace());
    EXPECT_TRUE(bytes.ok());
    return InFarMemory(*bytes);
}

}  // namespace test
