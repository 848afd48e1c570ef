// Where a user's printer really is: the system's print spooler, reached as
// STYLINK_LPT1='|lp -o raw' (here a stand-in lp on PATH that keeps its arguments
// and input), or a printer device such as /dev/usb/lp0 (here a named pipe, which
// like a device must be written to, never created or replaced). Both get the
// LaserJet stream of the picture, which decodes to its pixels.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <thread>

#include "tests/support/drives.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"
#include "tools/prn/decode.h"

namespace {

using namespace test::places;

constexpr int kWidth = 40, kHeight = 24;

// Prints the noise picture `prints` times with the printer port set to `lpt1`,
// then exits.
test::RunResult PrintNoise(const std::filesystem::path& dir, const std::string& lpt1, const std::string& path = "",
                           int prints = 1) {
    test::WriteNoisePcx(dir, "NOISE.PCX", kWidth, kHeight);
    std::string script;
    for (int p = 0; p < prints; ++p) script += Choose(kFileX, kPrintItem) + "wait 100\n";
    std::map<std::string, std::string> env{{"STYLINK_LPT1", lpt1}};
    if (!path.empty()) env["PATH"] = path;
    return test::RunVelumark({.script = script + "key Alt-X\n", .args = {"noise.pcx"}, .env = env, .cwd = dir});
}

// The stream is one LaserJet page holding the picture, rows padded to 16 dots.
void ExpectNoisePage(const std::string& stream) {
    const auto decoded =
        prn::DecodeLaserJet(std::span(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()));
    EXPECT_TRUE(decoded.warnings.empty());
    ASSERT_EQ(decoded.pages.size(), 1u);
    const auto& page = decoded.pages[0];
    ASSERT_EQ(page.width(), 48);
    ASSERT_EQ(page.height(), kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < page.width(); ++x) wrong += page.Black(x, y) != (x < kWidth && test::Noise(x, y));
    EXPECT_EQ(wrong, 0);
}

// Each print is a spool job of its own, handed over once the program rests after
// it: the stand-in lp keeps each job's input in a file of its own.
TEST(PrintOutlets, TheSpoolerGetsEachPrintAsARawJobFromLp) {
    test::TempDir dir;
    const auto bin = dir.path() / "bin", jobs = dir.path() / "jobs";
    std::filesystem::create_directories(jobs);
    test::WriteFile(bin / "lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + (dir.path() / "lp.args").string() +
                                    "\"\ncat > \"$(mktemp " + (jobs / "job.XXXXXX").string() + ")\"\n");
    std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    const auto r = PrintNoise(dir.path(), "|lp -o raw", bin.string() + ":" + std::getenv("PATH"), 2);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stylink: box"), std::string::npos) << r.err;
    EXPECT_EQ(test::ReadFile(dir.path() / "lp.args"), "-o\nraw\n-o\nraw\n");
    int count = 0;
    for (const auto& job : std::filesystem::directory_iterator(jobs)) {
        ++count;
        ExpectNoisePage(test::ReadFile(job.path()));
    }
    EXPECT_EQ(count, 2);
}

TEST(PrintOutlets, APrinterDeviceGetsTheStream) {
    test::TempDir dir;
    const auto device = dir.path() / "lp0";
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    std::string received;
    std::thread printer([&] {
        const int fd = open(device.c_str(), O_RDONLY);
        if (fd < 0) return;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        close(fd);
    });
    const auto r = PrintNoise(dir.path(), device.string());
    // A program that never opened the device must not leave the printer waiting.
    if (const int fd = open(device.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);
    printer.join();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("stylink: box"), std::string::npos) << r.err;
    ExpectNoisePage(received);
    EXPECT_EQ(std::filesystem::status(device).type(), std::filesystem::file_type::fifo);
}

// An unplugged printer's device is missing: the print finds no printer, and no
// file takes the device's place.
TEST(PrintOutlets, AMissingDeviceIsAPrinterNotConnected) {
    test::TempDir dir;
    const std::filesystem::path device = "/dev/" + dir.path().filename().string();
    test::WriteNoisePcx(dir.path(), "NOISE.PCX", kWidth, kHeight);
    const auto r = test::RunVelumark({.script = Choose(kFileX, kPrintItem) + "key Esc\nkey Enter\n",
                                      .args = {"noise.pcx"},
                                      .env = {{"STYLINK_LPT1", device.string()}},
                                      .cwd = dir.path()});
    EXPECT_EQ(r.status, 124) << r.err;
    EXPECT_NE(r.err.find("stylink: box \"Printer not connected\" [Continue|Cancel] -> 2"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(device));
    std::filesystem::remove(device);
}

}  // namespace
