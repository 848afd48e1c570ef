// LoadFont: the shipped fonts load from the platform's font directory; files that
// are no sound font give an error code and are never used.
#include <gtest/gtest.h>

#include <functional>

#include "abi/bytes.h"
#include "host/stylink/errors.h"
#include "src/platform/text.h"
#include "tests/support/drives.h"
#include "tests/support/fonts.h"
#include "tests/support/machine.h"
#include "tools/fnt/fnt_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Loads through the DOS path that the platform uses, from a copy of the fonts built beside the
// program. The expected heights are pixels and need not match the number in the file name:
// `SWISS12.FNT` is 14 high.
TEST(LoadFont, TheShippedFontsLoadFromTheFontDirectory) {
    const struct {
        const char* file;
        i16 height;
    } cases[] = {{"SWISS12.FNT", 14}, {"SWISSB18.FNT", 21}, {"ROMAN14.FNT", 15},
                 {"TYPE12.FNT", 13},  {"FIXED10.FNT", 10},  {"FIXED20.FNT", 20}};
    test::TestMachine m;
    test::TestDrives drives;
    const auto built = std::filesystem::path(VELUMARK_BINARY).parent_path() / "stylink" / "FONTS";
    // Copies the files directly inside the folder; without the recursive option, subfolders are
    // not followed.
    std::filesystem::copy(built, drives.data() / "FONTS");
    for (const auto& c : cases) {
        u16 error = 1;
        void* font = LoadFont((std::string("C:\\STYLINK\\FONTS\\") + c.file).c_str(), &error);
        ASSERT_EQ(error, 0) << c.file;
        ASSERT_NE(font, nullptr);
        SetFont(font);
        EXPECT_EQ(GetFontHeight(), c.height) << c.file;
        // Getting `font` back proves it was the one measured, and null puts the platform's own
        // font back before the next file.
        EXPECT_EQ(SetFont(nullptr), font) << c.file;
    }
}

// Builds a fresh, valid image each time, so one case's damage never reaches the next.
Bytes Tiny() { return *fnt::WriteFnt(test::TinyFace()); }

// Each case spoils one thing in a valid font, so a refusal can be traced to that one check.
// `table` is where the character table starts, right after the header; its first entry holds a
// width word and then, at `table + 2`, the word saying where that character's bits are.
TEST(LoadFont, HostileFilesGiveAnErrorAndAreNeverUsed) {
    const std::size_t table = fnt::kHeaderBytes;
    // `cut`: only the length changes. A far pointer carries no length: the
    // platform reads up to the end of its block, so only the file shows those.
    const struct {
        const char* what;
        bool cut;
        std::function<void(Bytes&)> spoil;
    } cases[] = {
        {"empty", true, [](Bytes& b) { b.clear(); }},
        {"cut in the header", false, [](Bytes& b) { b.resize(60); }},
        {"cut in the table", false, [&](Bytes& b) { b.resize(table + 6); }},
        {"cut in the bits", true, [](Bytes& b) { b.resize(b.size() - 8); }},
        {"version 3.0", false, [](Bytes& b) { fnt::field::kVersion.Set(b.data(), 0x0300); }},
        {"a vector font", false, [](Bytes& b) { fnt::field::kType.Set(b.data(), 1); }},
        {"height 0", false, [](Bytes& b) { fnt::field::kPixHeight.Set(b.data(), 0); }},
        {"height 60000", false, [](Bytes& b) { fnt::field::kPixHeight.Set(b.data(), 60000); }},
        {"first after last", false, [](Bytes& b) { fnt::field::kFirstChar.Set(b.data(), 0xC0); }},
        {"all 256 characters", false,
         [](Bytes& b) {
             // 255 - 0 + 1 makes 256 characters. The range is in order, yet it must be refused
             // like the others.
             fnt::field::kFirstChar.Set(b.data(), 0);
             fnt::field::kLastChar.Set(b.data(), 255);
         }},
        {"bits outside", false, [&](Bytes& b) { dos::Poke16(b.data(), table + 2, 0xFFF0); }},
        {"width 60000", false, [&](Bytes& b) { dos::Poke16(b.data(), table, 60000); }},
        {"default outside", false, [](Bytes& b) { fnt::field::kDefaultChar.Set(b.data(), 9); }},
        {"name outside", false, [](Bytes& b) { fnt::field::kFace.Set(b.data(), 0x7FFFFFFF); }},
        {"name without its end", true, [](Bytes& b) { b.pop_back(); }},
        {"larger than 64 KiB", true, [](Bytes& b) { b.resize(70000); }},
    };
    for (const auto& [what, cut, spoil] : cases) {
        SCOPED_TRACE(what);
        test::TestMachine m;
        test::TestDrives drives;
        Bytes bytes = Tiny();
        spoil(bytes);
        test::WriteFile(drives.c() / "BAD.FNT", std::string(bytes.begin(), bytes.end()));
        // A known font is in use before the bad one is offered, so any change of font can be seen
        // afterwards.
        void* good = test::TinyFont();
        SetFont(good);
        // Starts at 0, the value for success, so the error code has to come from the call.
        u16 error = 0;
        EXPECT_EQ(LoadFont("C:\\BAD.FNT", &error), nullptr);
        EXPECT_EQ(error, stylink::kErrBadFont);
        // The same bytes handed over as a font are refused too.
        if (!cut) {
            // A refusal returns the font still in use, which is also what a successful change
            // would return; the last check in the loop tells the two apart.
            EXPECT_EQ(SetFont(test::InFarMemory(bytes)), good);
        }
        // Returns the font in use until now. Had either attempt been accepted, this would be the
        // bad font instead of `good`.
        EXPECT_EQ(SetFont(nullptr), good);
    }
}

// Failures to open the file keep their DOS codes, apart from `kErrBadFont` for files that open but
// hold no usable font: 2 is file not found, 3 path not found and 5 access denied. The folder
// `FONTS` is created so that the last path exists but is a directory.
TEST(LoadFont, MissingFilesGiveTheSystemsError) {
    test::TestMachine m;
    test::TestDrives drives;
    std::filesystem::create_directories(drives.c() / "FONTS");
    const std::pair<const char*, u16> cases[] = {{"C:\\NONE.FNT", 2}, {"C:\\NOWHERE\\A.FNT", 3}, {"C:\\FONTS", 5}};
    for (const auto& [path, code] : cases) {
        u16 error = 0;
        EXPECT_EQ(LoadFont(path, &error), nullptr) << path;
        EXPECT_EQ(error, code) << path;
    }
}

}  // namespace
