#include "tests/support/printing.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/bios/devices.h"
#include "src/platform/memory.h"
#include "src/platform/ports.h"
#include "src/platform/resources.h"
#include "src/print/print.h"
#include "tests/support/drives.h"
#include "tests/support/machine.h"
#include "tests/support/run.h"

namespace test {

std::string PrintedStream(u16 index, u16 w, u16 h, const std::function<void(Bitmap*)>& paint) {
    // The job glances at input before every byte and takes no script line.
    TestMachine machine;
    TempDir dir;
    const auto prn = dir.path() / "out.prn";
    // The port holds bytes back until it closes.
    auto devices = std::make_unique<bios::Devices>("sim:" + prn.string(), "");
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
    devices.reset();
    return ReadFile(prn);
}

}  // namespace test
