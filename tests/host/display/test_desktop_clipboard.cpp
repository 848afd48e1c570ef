// The desktop's clipboard in the real window under a private Xvfb, with xclip as
// the other program: what Velumark copies reads back from the clipboard as a PNG
// and a PBM file of the selection's pixels, a picture xclip puts there is what
// Paste floats, and a later Copy in Velumark wins over it again. A full canvas,
// 640 x 816, crosses both ways (larger than one piece of a transfer: INCR).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/pbm.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

#include "tests/host/display/window_test.h"  // last: it brings Xlib, whose macros would upset the headers above

namespace {

namespace fs = std::filesystem;
using namespace test::places;

// A picture of Noise pixels from (x0, y0), or its negative, as a PNG file made by
// netpbm's pnmtopng, which is how the picture reaches xclip.
fs::path WriteNoisePng(const fs::path& dir, const std::string& name, int width, int height, int x0, bool negative) {
    const fs::path pbm = dir / (name + ".pbm"), png = dir / (name + ".png");
    std::ofstream out(pbm, std::ios::binary);
    out << "P4\n" << width << " " << height << "\n";
    for (int y = 0; y < height; ++y)
        for (int bx = 0; bx < (width + 7) / 8; ++bx) {
            unsigned char byte = 0;
            for (int b = 0; b < 8 && bx * 8 + b < width; ++b)
                if (test::Noise(x0 + bx * 8 + b, y) != negative) byte |= static_cast<unsigned char>(0x80 >> b);
            out.put(static_cast<char>(byte));
        }
    out.close();
    EXPECT_TRUE(test::Run({"sh", "-c", "pnmtopng '" + pbm.string() + "' > '" + png.string() + "'"}));
    return png;
}

// Whether the picture is the Noise pixels of the box at (x0, y0), or their negative.
bool IsNoise(const test::Picture& p, int width, int height, int x0, int y0, bool negative) {
    if (p.width != width || p.height != height) return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (p.Black(x, y) != (test::Noise(x0 + x, y0 + y) != negative)) return false;
    return true;
}

class DesktopClipboard : public test::WindowTest {
protected:
    std::vector<const char*> Tools() const override { return {"xclip", "pnmtopng", "pngtopnm"}; }

    // The program in its window at its screen's top-left with `picture` open.
    void Start(const std::string& picture, const std::string& title) {
        ASSERT_NO_FATAL_FAILURE(StartProgram(picture, title));
        Xdotool({"windowmove", Window(), "0", "0"});
    }
    void Press(const Place& at, const char* action) {
        Xdotool({"mousemove", "--window", Window(), std::to_string(at.x), std::to_string(at.y), action, "1"});
    }
    // A marked selection from canvas point `from` to `to`.
    void Select(const Place& from, const Place& to) {
        Press(kSelection, "click");
        Press(Canvas(from.x, from.y), "mousedown");
        Press(Canvas(to.x, to.y), "mouseup");
    }

    // The clipboard's picture as xclip reads it in `kind`, through pngtopnm for a PNG.
    // Only Velumark offers a PBM: a picture read as one is Velumark's. An owner
    // that never answers would hold xclip for ever: it is given 5 s.
    std::optional<test::Picture> ReadClipboard(const std::string& kind) {
        const fs::path out = errors_.path() / "clipboard.pbm";
        const std::string convert = kind == "image/png" ? " | pngtopnm" : "";
        if (!test::Run({"sh", "-c",
                        "timeout 5 xclip -selection clipboard -t " + kind + " -o" + convert + " > " + out.string()}))
            return std::nullopt;
        return test::ReadPbm(out);
    }
    // xclip holds the file on the clipboard until another program takes it, in a
    // process of its own that must not hold the test's pipe open and that takes
    // the clipboard a moment after it started: the picture is awaited there.
    void PutOnClipboard(const fs::path& png) {
        ASSERT_TRUE(test::Run(
            {"sh", "-c", "xclip -selection clipboard -t image/png -i '" + png.string() + "' > /dev/null 2>&1"}));
        for (int i = 0; i < 100; ++i) {
            const auto targets = test::Run({"xclip", "-selection", "clipboard", "-t", "TARGETS", "-o"});
            if (targets && targets->find("image/png") != std::string::npos &&
                targets->find("image/x-portable-bitmap") == std::string::npos)
                return;
            usleep(20000);
        }
        FAIL() << "xclip never took the clipboard";
    }
    // Waits until the clipboard's picture, read as `kind`, is the box of Noise.
    void AwaitClipboard(const std::string& kind, int width, int height, int x0, int y0, bool negative) {
        std::optional<test::Picture> p;
        for (int i = 0; i < 100; ++i) {
            p = ReadClipboard(kind);
            if (p && IsNoise(*p, width, height, x0, y0, negative)) return;
            usleep(20000);
        }
        FAIL() << "the clipboard never held the " << width << " x " << height << " picture as " << kind << " but "
               << (p ? std::to_string(p->width) + " x " + std::to_string(p->height) : "nothing") << "\n"
               << test::ReadFile(errors_.path() / "err");
    }
};

TEST_F(DesktopClipboard, CopyReachesOtherProgramsAndTheirPictureIsPastedUntilTheNextCopy) {
    test::WriteNoisePcx(dir_.path(), "NOISE.PCX", 400, 300);
    ASSERT_NO_FATAL_FAILURE(Start("noise.pcx", "NOISE.PCX - Velumark"));
    // The selection from canvas (20, 10) to (120, 70), both included: 101 x 61 pixels.
    ASSERT_NO_FATAL_FAILURE(Select({20, 10}, {120, 70}));
    Choose(kEditX, kCopyItem);
    for (const char* kind : {"image/x-portable-bitmap", "image/png"})
        ASSERT_NO_FATAL_FAILURE(AwaitClipboard(kind, 101, 61, 20, 10, false));

    // Another program's picture: Paste floats it (Copy hands it back to show it).
    ASSERT_NO_FATAL_FAILURE(PutOnClipboard(WriteNoisePng(errors_.path(), "other", 50, 40, 0, true)));
    Choose(kEditX, kPasteItem);
    Choose(kEditX, kCopyItem);
    ASSERT_NO_FATAL_FAILURE(AwaitClipboard("image/x-portable-bitmap", 50, 40, 0, 0, true));

    // Another program's picture, then Velumark's own Copy: Paste takes Velumark's.
    ASSERT_NO_FATAL_FAILURE(PutOnClipboard(WriteNoisePng(errors_.path(), "later", 30, 20, 0, true)));
    ASSERT_NO_FATAL_FAILURE(Select({200, 100}, {280, 150}));
    Choose(kEditX, kCopyItem);
    ASSERT_NO_FATAL_FAILURE(AwaitClipboard("image/x-portable-bitmap", 81, 51, 200, 100, false));
    Choose(kEditX, kPasteItem);
    Choose(kEditX, kCopyItem);
    ASSERT_NO_FATAL_FAILURE(AwaitClipboard("image/x-portable-bitmap", 81, 51, 200, 100, false));
}

// A program that takes the clipboard and never answers: Paste waits a bounded
// time, then pastes Velumark's own clipboard, and Velumark goes on serving Copy.
TEST_F(DesktopClipboard, AnOwnerThatNeverAnswersLeavesPasteToVelumarksOwnClipboard) {
    test::WriteNoisePcx(dir_.path(), "NOISE.PCX", 400, 300);
    ASSERT_NO_FATAL_FAILURE(Start("noise.pcx", "NOISE.PCX - Velumark"));
    ASSERT_NO_FATAL_FAILURE(Select({20, 10}, {60, 40}));
    Choose(kEditX, kCopyItem);
    ASSERT_NO_FATAL_FAILURE(AwaitClipboard("image/x-portable-bitmap", 41, 31, 20, 10, false));
    Display* x = XOpenDisplay(server_->display().c_str());
    ASSERT_NE(x, nullptr);
    const ::Window silent = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(x, XInternAtom(x, "CLIPBOARD", False), silent, CurrentTime);
    XSync(x, False);
    Choose(kEditX, kPasteItem);
    Choose(kEditX, kCopyItem);
    // Velumark's Copy takes the clipboard from the silent owner: until then a
    // reader would wait on the silent one.
    bool taken = false;
    for (int i = 0; i < 1000 && !taken; ++i) {
        XEvent e;
        taken = XCheckTypedWindowEvent(x, silent, SelectionClear, &e);
        if (!taken) usleep(10000);
    }
    XCloseDisplay(x);
    ASSERT_TRUE(taken) << test::ReadFile(errors_.path() / "err");
    ASSERT_NO_FATAL_FAILURE(AwaitClipboard("image/x-portable-bitmap", 41, 31, 20, 10, false));
}

// The largest canvas, from xclip to Velumark with nothing selected and back. It
// comes as colour pixels of two levels, each an RGB of that level picked at random
// (Pillow's weights, which the program uses), so that its PNG file holds over a
// megabyte and xclip sends it in pieces too; it comes in exactly, the darker black.
TEST_F(DesktopClipboard, AFullCanvasCrossesBothWays) {
    ASSERT_NO_FATAL_FAILURE(Start("", "NONAME.PCX - Velumark"));
    const fs::path noise = WriteNoisePng(errors_.path(), "full", 640, 816, 0, false);
    const fs::path colour = errors_.path() / "colour.png";
    ASSERT_TRUE(test::Run({"/usr/bin/python3", "-c",
                           "import random, sys\n"
                           "from PIL import Image\n"
                           "luma = lambda r, g, b: (r * 19595 + g * 38470 + b * 7471 + 0x8000) >> 16\n"
                           "shades = {level: [(r, g, b) for r in range(256) for g in range(256) for b in (0, 255)"
                           " if luma(r, g, b) == level] for level in (60, 190)}\n"
                           "bits = Image.open(sys.argv[1]).convert('1')\n"
                           "out = Image.new('RGB', bits.size)\n"
                           "rng = random.Random(7)\n"
                           "out.putdata([rng.choice(shades[190 if p else 60]) for p in bits.getdata()])\n"
                           "out.save(sys.argv[2])\n",
                           noise.string(), colour.string()}));
    ASSERT_GT(fs::file_size(colour), std::uintmax_t{1} << 20);
    ASSERT_NO_FATAL_FAILURE(PutOnClipboard(colour));
    Choose(kEditX, kPasteItem);
    Choose(kEditX, kCopyItem);
    for (const char* kind : {"image/x-portable-bitmap", "image/png"})
        ASSERT_NO_FATAL_FAILURE(AwaitClipboard(kind, 640, 816, 0, 0, false));
}

}  // namespace
