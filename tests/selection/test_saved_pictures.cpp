// What Save writes after the selection's operations, read back from the file, and
// Copy to File of a turned selection as another program reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "abi/event_record.h"
#include "src/image/pcx.h"
#include "src/selection/copy_to_file.h"
#include "src/selection/selection.h"
#include "src/selection/transform.h"
#include "src/shell/shell.h"
#include "tests/selection/selection_session.h"
#include "tests/support/drives.h"
#include "tests/support/ppm.h"

namespace {

using test::Noise;
using test::PenDown;
using test::SelectionSession;
using test::Stroke;

using test::WX;
using test::WY;
constexpr auto Inside = test::InBox;

// Marks canvas (20, 30) to (59, 49): 40 x 20.
const std::string kMark = Stroke(WX(20), WY(30), WX(59), WY(49));

constexpr u16 kSave = 6, kCut = 15, kPaste = 17, kInvert = 20, kRotate = 21;

// Each script's first stroke marks the box, the commands then act on it, and a second stroke,
// where the script has one, drags it. want gives the expected colour of canvas pixel (x, y), true
// for black, and is compared over the whole 640 x 400 picture, so marquee stripes that got into
// the file would show up as wrong pixels.
TEST(SavedPictures, SaveWritesWhatTheSelectionsOperationsLeftAndNoMarquee) {
    const struct {
        const char* what;
        std::string script;
        std::vector<u16> commands;  // after the script's first stroke
        std::function<bool(int, int)> want;
    } cases[] = {
        {"moved",
         kMark + Stroke(WX(30), WY(40), WX(130), WY(140)),
         {},
         [](int x, int y) {
             // The drag is (100, 100), so the box that stood at (20, 30) lands at (120, 130), and
             // pixel (120, 130) shows what (20, 30) held.
             if (Inside(x, y, 120, 130, 40, 20)) return Noise(x - 100, y - 100);
             return !Inside(x, y, 20, 30, 40, 20) && Noise(x, y);
         }},
        {"copied with Shift",
         kMark + "shift down\n" + Stroke(WX(30), WY(40), WX(130), WY(140)),
         {},
         [](int x, int y) { return Inside(x, y, 120, 130, 40, 20) ? Noise(x - 100, y - 100) : Noise(x, y); }},
        {"cut, pasted and dragged",
         kMark + Stroke(WX(10), WY(10), WX(210), WY(160)),
         {kCut, kPaste},
         [](int x, int y) {
             // The paste lands at the view's top-left, canvas (0, 0), and the stroke from (10, 10)
             // to (210, 160) drags it by (200, 150). Pixel (200, 150) therefore shows the cut
             // pixel (20, 30), hence the offsets 180 and 120.
             if (Inside(x, y, 200, 150, 40, 20)) return Noise(x - 180, y - 120);
             return !Inside(x, y, 20, 30, 40, 20) && Noise(x, y);
         }},
        {"inverted",
         kMark,
         {kInvert},
         [](int x, int y) { return Inside(x, y, 20, 30, 40, 20) ? !Noise(x, y) : Noise(x, y); }},
        {"rotated",
         kMark,
         {kRotate},
         [](int x, int y) {
             // A clockwise turn about the top-left makes the 40 x 20 box 20 x 40. Pixel (20, 30)
             // shows the old bottom-left (20, 49), and pixel (39, 30) shows the old top-left (20,
             // 30).
             if (Inside(x, y, 20, 30, 20, 40)) return Noise(20 + (y - 30), 49 - (x - 20));
             // The part of the old box that the turned one does not cover, columns 40 to 59, is
             // left white.
             return !Inside(x, y, 20, 30, 40, 20) && Noise(x, y);
         }},
    };
    for (const auto& c : cases) {
        // New drives and a default shell state for each case keep one case's save from affecting
        // the next.
        test::TestDrives drives;
        shell = ShellState{};
        SelectionSession s(c.script);
        PenDown();
        for (u16 command : c.commands) test::MenuCommand(command);
        // Only the scripts that drag have a second stroke left to play: those without commands and
        // the one ending in Paste. The inverted and rotated cases are saved while still merely
        // marked.
        if (c.commands.empty() || c.commands.back() == kPaste) PenDown();
        test::MenuCommand(kSave);
        u16 error = 0;
        Bitmap* saved = ReadPcx("C:\\NONAME.PCX", &error);
        ASSERT_EQ(error, 0) << c.what;
        ASSERT_EQ(BitmapWidth(saved), 640);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(test::BitmapBlack(saved, x, y), c.want(x, y)) << c.what << " at " << x << "," << y;
    }
}

TEST(SavedPictures, CopyToFileOfATurnedSelectionWritesThePictureAsItIsShown) {
    test::TestDrives drives;
    SelectionSession s(kMark);
    PenDown();
    RotateSelection();
    // The turn is recorded in the bitmap's orientation, so its stored rows do not run as the
    // picture is shown. The writer has to allow for that, which is what the pixel comparison below
    // checks.
    ASSERT_EQ(BitmapOrientation(selection.bitmap), 1);
    u16 error = 0;
    WriteSelectionFile("C:\\TURNED.PCX", &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(BitmapOrientation(selection.bitmap), 1) << "the selection itself stays as it is";
    const auto ppm = drives.c() / "turned.ppm";
    ASSERT_EQ(std::system(
                  ("pcxtoppm " + (drives.c() / "turned.pcx").string() + " > " + ppm.string() + " 2>/dev/null").c_str()),
              0);
    int width = 0, height = 0;
    std::vector<bool> black;
    ASSERT_TRUE(test::ReadPpm(ppm, &width, &height, &black));
    ASSERT_EQ(width, 20);
    ASSERT_EQ(height, 40);
    // File pixel (0, 0) is canvas (20, 49) and (19, 0) is canvas (20, 30), the same clockwise turn
    // as in the rotated case above.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(black[y * 20 + x], Noise(20 + y, 49 - x)) << x << "," << y;
}

}  // namespace
