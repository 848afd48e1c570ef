#include "tests/support/printing.h"

#include <gtest/gtest.h>

#include "host/bios/devices.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/print/print.h"
#include "tests/support/drives.h"
#include "tests/support/machine.h"
#include "tests/support/run.h"

namespace test {

namespace {

// The job asks for input before every byte; each wait line answers one ask.
std::string Waits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "wait 1\n";
    return s;
}

}  // namespace

std::string PrintedStream(u16 index, u16 w, u16 h, const std::function<void(Bitmap*)>& paint) {
    TestMachine machine(Waits(40000));
    TempDir dir;
    const auto prn = dir.path() / "out.prn";
    bios::Devices devices("sim:" + prn.string(), "");
    printer = PrinterState{};
    u16 error = 0;
    OpenResourceFile(VELUMARK_BINARY, &error);
    EXPECT_EQ(InitPrinting(), 0);
    EXPECT_EQ(SelectPrinter(index), 0);
    Bitmap* canvas = BitmapCreate(w, h, 0, &error);
    paint(canvas);
    const u16 port = BitmapPort(canvas, &error);
    PrintPort(port, &error);
    EXPECT_EQ(error, 0);
    FreeBlock(GetWindowInfo(port), &error);
    FreeBlock(canvas, &error);
    return ReadFile(prn);
}

}  // namespace test
