// "BI" bitmaps: pictures survive encoding, damaged resources are refused, and the
// shipped pen-size picture lines up with the pen-size buttons.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "abi/bytes.h"
#include "host/stylink/resources/bitmap_codec.h"
#include "host/stylink/resources/resource_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

resfile::Picture RandomPicture(std::uint16_t width, std::uint16_t height, int blackPercent, unsigned seed) {
    std::mt19937 random(seed);
    resfile::Picture p = resfile::BlankPicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (static_cast<int>(random() % 100) < blackPercent) p.SetBlack(x, y);
    return p;
}

TEST(BitmapCodec, PicturesComeBackPixelForPixel) {
    struct Case {
        std::uint16_t width, height;
        int blackPercent;
    };
    const Case cases[] = {{1, 1, 100},   {17, 3, 50},     {49, 51, 10}, {41, 189, 90},
                          {640, 400, 0}, {640, 400, 100}, {300, 7, 50}, {16, 16, 3}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const resfile::Picture picture = RandomPicture(c.width, c.height, c.blackPercent, seed++);
        auto bytes = resfile::EncodeBitmap(picture);
        ASSERT_TRUE(bytes.ok());
        EXPECT_EQ(dos::Peek16(bytes->data(), 8), bytes->size() - 16);
        auto back = resfile::DecodeBitmap(*bytes);
        ASSERT_TRUE(back.ok()) << back.error().message;
        EXPECT_EQ(back->width, c.width);
        EXPECT_EQ(back->height, c.height);
        EXPECT_EQ(back->pixels, picture.pixels);
    }
}

TEST(BitmapCodec, TheLeftmostPixelIsTheTopBitOfALittleEndianWord) {
    resfile::Picture p = resfile::BlankPicture(20, 1);
    p.SetBlack(0, 0);
    p.SetBlack(9, 0);
    p.SetBlack(16, 0);
    EXPECT_EQ(dos::Peek16(p.pixels.data(), 0), 0x8040);
    EXPECT_EQ(dos::Peek16(p.pixels.data(), 2), 0x8000);
}

TEST(BitmapCodec, DamagedBitmapsAreRefused) {
    resfile::Picture picture = RandomPicture(40, 10, 50, 7);
    auto encoded = resfile::EncodeBitmap(picture);
    ASSERT_TRUE(encoded.ok());
    const Bytes good = *encoded;
    struct Case {
        const char* what;
        void (*damage)(Bytes&);
    };
    const Case cases[] = {
        {"signature", [](Bytes& b) { b[1] = 'J'; }},
        {"uncompressed", [](Bytes& b) { b[11] = 0; }},
        {"length field", [](Bytes& b) { dos::Poke16(b.data(), 8, static_cast<std::uint16_t>(b.size())); }},
        {"cut short",
         [](Bytes& b) {
             b.pop_back();
             dos::Poke16(b.data(), 8, static_cast<std::uint16_t>(b.size() - 16));
         }},
        {"shorter than a header", [](Bytes& b) { b.resize(10); }},
        {"control byte 128", [](Bytes& b) { b[16] = 128; }},
        {"taller than its pixels", [](Bytes& b) { dos::Poke16(b.data(), 6, 11); }},
        {"expands past the picture", [](Bytes& b) { dos::Poke16(b.data(), 6, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        c.damage(b);
        EXPECT_FALSE(resfile::DecodeBitmap(b).ok());
    }
}

// The data segment this process has mapped now, in bytes (VmData).
rlim_t MappedDataBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmData:"))
            return static_cast<rlim_t>(std::strtoull(line.c_str() + 7, nullptr, 10)) * 1024;
    return 0;
}

// Decodes in a process that may map only 64 MiB more than it has; exits 0 when
// the bitmap is refused.
[[noreturn]] void DecodeWithLittleMemory(const Bytes& resource) {
    rlimit small;
    small.rlim_cur = small.rlim_max = MappedDataBytes() + (rlim_t{64} << 20);
    setrlimit(RLIMIT_DATA, &small);
    std::exit(resfile::DecodeBitmap(resource).ok() ? 1 : 0);
}

// One run of 128 black bytes can stand for at most 128 bytes of picture: a header
// of 65535 x 65535 behind it must be refused before half a gigabyte is asked for.
TEST(BitmapCodec, AHugeSizeOverATinyBodyIsRefusedWithoutAllocatingIt) {
    Bytes hostile(16, 0);
    hostile[0] = 'B';
    hostile[1] = 'I';
    dos::Poke16(hostile.data(), 2, 16);
    dos::Poke16(hostile.data(), 4, 0xFFFF);
    dos::Poke16(hostile.data(), 6, 0xFFFF);
    dos::Poke16(hostile.data(), 8, 1);
    hostile[11] = 1;
    hostile[12] = 1;
    hostile.push_back(0x81);
    ASSERT_EQ(hostile.size(), 17u);
    EXPECT_EXIT(DecodeWithLittleMemory(hostile), testing::ExitedWithCode(0), "");
}

// The pen-size buttons lie over the picture (which the canvas window shows at
// 5, 210) at these rows, relative to the picture, each 8 high. Button n must show
// one bar n pixels thick, inside the button's width.
TEST(BitmapCodec, ThePenSizePictureHasOneBarOfEachSizeUnderItsButton) {
    stylink::ResourceState state;
    ASSERT_TRUE(stylink::OpenResourceFileAt(state, VELUMARK_BINARY).ok());
    auto resource = stylink::FindResource(state, 0x8003);
    ASSERT_TRUE(resource.ok());
    auto picture = resfile::DecodeBitmap(*resource);
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    EXPECT_EQ(picture->width, 49);
    EXPECT_EQ(picture->height, 51);

    struct Button {
        int top, width;
    };
    const Button buttons[] = {{1, 31}, {9, 29}, {17, 26}, {25, 31}, {33, 31}, {40, 31}};
    int thickness = 0;
    for (const Button& b : buttons) {
        ++thickness;
        SCOPED_TRACE("pen size " + std::to_string(thickness));
        int blackRows = 0;
        for (int y = b.top; y < b.top + 8 && y < picture->height; ++y) {
            int black = 0;
            for (int x = 0; x < picture->width; ++x)
                if (picture->Black(x, y)) {
                    ++black;
                    EXPECT_LT(x, b.width) << "inside the button";
                }
            if (black > 0) ++blackRows;
        }
        EXPECT_EQ(blackRows, thickness);
    }
}

// The Help window (464 x 282, its picture at 1, 1) shows only the picture's top
// left 462 x 280 pixels, and its OK button lies over (220, 243, 32, 20) of them.
TEST(BitmapCodec, TheHelpPictureDrawsOnlyWhereTheHelpWindowShowsIt) {
    stylink::ResourceState state;
    ASSERT_TRUE(stylink::OpenResourceFileAt(state, VELUMARK_BINARY).ok());
    auto resource = stylink::FindResource(state, 0x8001);
    ASSERT_TRUE(resource.ok());
    auto picture = resfile::DecodeBitmap(*resource);
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    ASSERT_EQ(picture->width, 640);
    ASSERT_EQ(picture->height, 400);
    int shown = 0;
    int hidden = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            if (!picture->Black(x, y)) continue;
            const bool underButton = x >= 220 && x < 252 && y >= 243 && y < 263;
            (x < 462 && y < 280 && !underButton ? shown : hidden)++;
        }
    EXPECT_EQ(hidden, 0);
    EXPECT_GT(shown, 1000) << "it says something";
}

TEST(BitmapCodec, TheShippedBitmapsDecode) {
    stylink::ResourceState state;
    ASSERT_TRUE(stylink::OpenResourceFileAt(state, VELUMARK_BINARY).ok());
    for (const resfile::Entry& e : state.directory) {
        if (e.type != 5) continue;
        SCOPED_TRACE("resource " + std::to_string(e.id));
        auto resource = stylink::FindResource(state, e.id);
        ASSERT_TRUE(resource.ok());
        const Bytes header(resource->begin(), resource->begin() + 16);
        EXPECT_EQ(header[10], 0) << "orientation";
        EXPECT_EQ(header[11], 1) << "compressed";
        EXPECT_EQ(header[12], 1);
        EXPECT_EQ(Bytes(header.begin() + 13, header.end()), Bytes(3, 0));
        EXPECT_TRUE(resfile::DecodeBitmap(*resource).ok());
    }
}

}  // namespace
