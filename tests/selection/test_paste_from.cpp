// Paste From: a picture file chosen in the dialog floats at the view's top-left
// whatever the selection was, the selection before it put down, and Undo takes
// the paste back alone.
#include <gtest/gtest.h>

#include <string>

#include "abi/commands.h"
#include "src/image/picture_file.h"
#include "src/selection/clipboard.h"
#include "src/selection/selection.h"
#include "tests/selection/selection_session.h"
#include "tests/support/box_buttons.h"
#include "tests/support/drives.h"
#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using test::Noise;
using test::PenDown;
using test::SelectionSession;
using test::Stroke;
using test::ViewShows;
using test::WX;
using test::WY;
constexpr auto Inside = test::InBox;

constexpr int kWidth = 30, kHeight = 20;
bool Pasted(int x, int y) { return (x * 7 + y * 3) % 5 == 0; }

// The picture as a raw PBM, written here byte by byte.
std::string PictureFile() {
    std::string bytes = "P4\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n";
    for (int y = 0; y < kHeight; ++y) {
        std::string row((kWidth + 7) / 8, '\0');
        for (int x = 0; x < kWidth; ++x)
            if (Pasted(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        bytes += row;
    }
    return bytes;
}

const std::string kChoose = "type PIC.PBM\nkey Enter\n";
// Marks canvas (20, 30) to (119, 49).
const std::string kMark = Stroke(WX(20), WY(30), WX(119), WY(49));

TEST(PasteFrom, TheFileFloatsAtTheViewsCornerWhateverTheSelectionWas) {
    const struct {
        const char* what;
        std::string script;
        u16 command;  // given after the marking stroke, or none
        // What the view shows around the pasted picture: the selection before it
        // is part of the picture now.
        bool (*beneath)(int x, int y);
    } cases[] = {
        {"nothing selected", "", 0, [](int x, int y) { return Noise(x, y); }},
        {"marked", kMark, 0, [](int x, int y) { return Noise(x, y); }},
        {"floating after a Copy", kMark, kCopyCommand, [](int x, int y) { return Noise(x, y); }},
        {"dropped after a Cut", kMark, kCutCommand,
         [](int x, int y) { return !Inside(x, y, 20, 30, 100, 20) && Noise(x, y); }},
    };
    for (const auto& c : cases) {
        test::TestDrives drives;
        test::WriteFile(drives.c() / "pic.pbm", PictureFile());
        shell = ShellState{};
        SelectionSession s(c.script + kChoose);
        if (!c.script.empty()) PenDown();
        if (c.command != 0) test::MenuCommand(c.command);
        const bool pasteEnabled = test::CommandEnabled(kPasteCommand);
        EXPECT_TRUE(test::CommandEnabled(kPasteFromCommand)) << c.what;
        test::MenuCommand(kPasteFromCommand);

        EXPECT_EQ(selection.state, kSelectionFloating) << c.what;
        EXPECT_EQ(selection.rect.x, WX(0));
        EXPECT_EQ(selection.rect.y, WY(0));
        EXPECT_EQ(selection.rect.width, kWidth);
        EXPECT_EQ(selection.rect.height, kHeight);
        EXPECT_EQ(test::CommandEnabled(kPasteCommand), pasteEnabled) << c.what << ": Paste as it was";
        EXPECT_TRUE(test::CommandEnabled(kCutCommand)) << c.what << ": a selection floats";
        EXPECT_TRUE(ViewShows(s, [&](int x, int y) {
            // The outermost ring is the marquee's.
            if (Inside(x, y, 0, 0, kWidth, kHeight) && !Inside(x, y, 1, 1, kWidth - 2, kHeight - 2))
                return test::WindowBlack(WX(x), WY(y));
            return Inside(x, y, 0, 0, kWidth, kHeight) ? Pasted(x, y) : c.beneath(x, y);
        })) << c.what;

        Undo();
        EXPECT_EQ(selection.state, kSelectionNone) << c.what;
        EXPECT_TRUE(ViewShows(s, c.beneath)) << c.what << ": Undo takes back the paste alone";
    }
}

TEST(PasteFrom, AFileThatDoesNotReadChangesNothing) {
    test::TestDrives drives;
    test::WriteFile(drives.c() / "pic.pbm", "P4\n30 20\n");  // no pixels
    shell = ShellState{};
    SelectionSession s(kMark + kChoose + "key Enter\n");
    PenDown();
    test::MenuCommand(kPasteFromCommand);
    EXPECT_EQ(selection.state, kSelectionMarked);
    EXPECT_EQ(selection.rect.x, WX(20));
    EXPECT_TRUE(ViewShows(s, [](int x, int y) {
        return Inside(x, y, 20, 30, 100, 20) && !Inside(x, y, 21, 31, 98, 18) ? test::WindowBlack(WX(x), WY(y))
                                                                              : Noise(x, y);
    }));
    EXPECT_EQ(test::ReadFile(drives.c() / "pic.pbm"), "P4\n30 20\n");
}

// In the real program: a selection written by Copy to File as a PNG comes back
// by the last item of the Edit menu, floating at the view's corner.
TEST(PasteFrom, CopyToFileAsPngAndPasteFromGiveTheSelectionBack) {
    using namespace test::places;
    test::TempDir dir;
    test::WriteNoisePcx(dir.path(), "NOISE.PCX", 200, 150);
    const std::string script = Tap(kSelection) + Drag(Canvas(100, 100), Canvas(139, 129)) +
                               Choose(kEditX, kCopyToFileItem) + "type SEL.PNG\nkey Enter\n" +
                               Choose(kEditX, kPasteFromItem) + "key Enter\nshot shot.pbm\nkey Alt-X\n" +
                               test::TapBoxButton("CANCEL", "OK", 2);
    const auto r = test::RunVelumark({.script = script, .args = {"noise.pcx"}, .cwd = dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string png = test::ReadFile(dir.path() / "sel.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto shot = test::ReadPbm(dir.path() / "shot.pbm");
    ASSERT_TRUE(shot);
    // The marquee covers the outermost ring.
    EXPECT_EQ(test::DiffersFromNoise(*shot, kViewX + 1, kViewY + 1, 101, 101, 38, 28), 0) << "the selection's pixels";
    EXPECT_EQ(test::DiffersFromNoise(*shot, kViewX + 100, kViewY + 100, 100, 100, 40, 30), 0)
        << "the selection Copy to File wrote is put down where it was";
}

}  // namespace
