// The print job in-process on a simulated printer: the byte streams of the Epson
// and LaserJet drivers for canvases of several sizes, and the choice of printer.
#include <gtest/gtest.h>

#include <string>

#include "src/print/print.h"
#include "tests/support/bitmaps.h"
#include "tests/support/printing.h"

namespace {

using namespace std::string_literals;

// Prints a canvas of w x h with the black pixels `black` on printer `index` and
// returns what the printer received.
std::string Printed(u16 index, u16 w, u16 h, const std::vector<std::pair<int, int>>& black) {
    return test::PrintedStream(index, w, h, [&](Bitmap* canvas) {
        for (auto [x, y] : black) test::SetBitmapBlack(canvas, x, y, true);
    });
}

using test::kEpson, test::kLaser;

// 10 x 9, row r black at x = r: the rows end on a 16-bit boundary, 2 bytes each.
const std::vector<std::pair<int, int>> kDiagonal = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4},
                                                    {5, 5}, {6, 6}, {7, 7}, {8, 8}};

TEST(PrintJob, EpsonPrintsBandsOfEightRowsAsColumnBytes) {
    std::string band0 = "\x1b*\x04\x10\x00"s, band1 = band0;
    for (int c = 0; c < 16; ++c) band0 += static_cast<char>(c < 8 ? 0x80 >> c : 0);
    for (int c = 0; c < 16; ++c) band1 += static_cast<char>(c == 8 ? 0x80 : 0);
    EXPECT_EQ(Printed(kEpson, 10, 9, kDiagonal), "\x1b\x41\x08"s + band0 + "\n" + band1 + "\n")
        << "the last band's missing rows are white, the 6 columns past the edge too";
}

TEST(PrintJob, LaserJetPrintsOneRasterRowPerPixelRow) {
    std::string expected = "\x1b&l6E\x1b&a10L\x1b*t100R\x1b*r1A";
    for (int r = 0; r < 9; ++r)
        expected += "\x1b*b2W"s + (r < 8 ? std::string{static_cast<char>(0x80 >> r), '\0'} : "\0\x80"s);
    EXPECT_EQ(Printed(kLaser, 10, 9, kDiagonal), expected + "\x1b*rB");
}

TEST(PrintJob, FullSizeCanvasesGiveTheirCommandsAtEveryRowAndBand) {
    // Corner pixels mark where each stream carries the picture's edges.
    const std::vector<std::pair<int, int>> corners = {{0, 0}, {639, 0}, {0, 399}, {639, 399}};
    const std::string laser = Printed(kLaser, 640, 400, corners);
    ASSERT_EQ(laser.size(), 14u + 3 + 6 + 400 * 86 + 4);
    for (int r = 0; r < 400; ++r) ASSERT_EQ(laser.substr(23 + 86 * r, 6), "\x1b*b80W") << "row " << r;
    EXPECT_EQ(laser.substr(23 + 6, 1), "\x80");
    EXPECT_EQ(laser.substr(23 + 6 + 79, 1), "\x01");
    EXPECT_EQ(laser.substr(23 + 86 * 399 + 6, 1), "\x80");
    EXPECT_EQ(laser.substr(laser.size() - 4), "\x1b*rB");

    const std::string epson = Printed(kEpson, 640, 400, corners);
    ASSERT_EQ(epson.size(), 3u + 50 * 646);
    for (int b = 0; b < 50; ++b) {
        ASSERT_EQ(epson.substr(3 + 646 * b, 5), "\x1b*\x04\x80\x02"s) << "band " << b;
        ASSERT_EQ(epson[3 + 646 * b + 645], '\n') << "band " << b;
    }
    EXPECT_EQ(epson[3 + 5], '\x80') << "pixel (0, 0): first column, top pin";
    EXPECT_EQ(epson[3 + 5 + 639], '\x80');
    EXPECT_EQ(epson[3 + 646 * 49 + 5], '\x01') << "pixel (0, 399): first column, bottom pin";

    const std::string tall = Printed(kEpson, 16, 401, {{0, 400}});
    ASSERT_EQ(tall.size(), 3u + 51 * (5 + 16 + 1));
    EXPECT_EQ(tall.substr(3 + 22 * 50), "\x1b*\x04\x10\x00\x80"s + std::string(15, '\0') + "\n")
        << "the 401st row alone in the last band, at the top pin";
}

TEST(PrintJob, OnlyAPrinterOfTheTableCanBeChosen) {
    printer = PrinterState{};
    EXPECT_EQ(printer.driver, &EpsonDriver) << "before start-up chooses";
    for (u16 index : {u16{1}, u16{2}, u16{0xFFFF}}) EXPECT_EQ(SelectPrinter(index), 0);
    EXPECT_EQ(printer.current, 1);
    EXPECT_EQ(printer.driver, &LaserDriver);
    SelectPrinter(0);
    EXPECT_EQ(printer.driver, &EpsonDriver);
}

}  // namespace
