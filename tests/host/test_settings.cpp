// The settings file: what a desktop launch, which has no STYLINK_ variables, is
// set up by. Each case runs the real program with a settings folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"
#include "tools/prn/decode.h"

namespace {

using namespace test::places;

// Opens D:\NOISE.PCX, prints it and exits, with `settings` as the settings file's
// text and `env` besides.
test::RunResult PrintFromD(const test::TempDir& dir, const std::string& settings,
                           std::map<std::string, std::string> env = {}) {
    // Host folder `d` becomes drive D: only through a drives setting, so opening the picture
    // already proves that one was applied.
    std::filesystem::create_directories(dir.path() / "config" / "velumark");
    std::filesystem::create_directories(dir.path() / "d");
    test::WriteFile(dir.path() / "config" / "velumark" / "velumark.conf", settings);
    test::WriteNoisePcx(dir.path() / "d", "NOISE.PCX", 16, 8);
    // Set after the caller's variables, so each run reads the settings file written above and not
    // one from the user's own account.
    env["XDG_CONFIG_HOME"] = (dir.path() / "config").string();
    return test::RunVelumark({.script = Choose(kFileX, kPrintItem) + "wait 100\nkey Alt-X\n",
                              .args = {"D:\\NOISE.PCX"},
                              .env = env,
                              .cwd = dir.path()});
}

// The printer got the picture: one LaserJet page of it, rows padded to 16 dots.
void ExpectOnePage(const std::filesystem::path& printed) {
    // The stream is binary printer data held in a string; the cast views the same bytes as
    // unsigned without copying, so `stream` must outlive the decoding.
    const auto stream = test::ReadFile(printed);
    const auto decoded =
        prn::DecodeLaserJet(std::span(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()));
    // No page must end the check before `pages[0]` is used. The assertion leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(decoded.pages.size(), 1u) << printed;
    EXPECT_EQ(decoded.pages[0].width(), 16);
    EXPECT_EQ(decoded.pages[0].height(), 8);
}

// Covers the spellings a line may have: blank lines and comments, spaces around the equals sign,
// and names with or without the `STYLINK_` prefix. Only the first equals sign ends the name, so
// `STYLINK_DRIVES=C=/,D=...` has the value `C=/,D=...`.
TEST(Settings, APrinterAndDrivesSetInTheFileTakeEffect) {
    test::TempDir dir;
    const auto printed = dir.path() / "printed.prn";
    const auto r = PrintFromD(dir, "# where my printer is\n\nLPT1 = " + printed.string() +
                                       "\nSTYLINK_DRIVES=C=/,D=" + (dir.path() / "d").string() + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Complaints about settings start with the program's name, as the test of bad lines shows, so
    // its absence means each line was accepted.
    EXPECT_EQ(r.err.find("velumark"), std::string::npos) << r.err;
    ExpectOnePage(printed);
}

// Both settings in the file would spoil the run if they won: D: would point at `/nowhere`, leaving
// no picture to print, and the page would go to `file.prn`. The mix of prefixed and short names
// also shows that both mean the same setting.
TEST(Settings, TheEnvironmentWinsOverTheFile) {
    test::TempDir dir;
    const auto fromFile = dir.path() / "file.prn", fromEnv = dir.path() / "env.prn";
    const auto r =
        PrintFromD(dir, "LPT1=" + fromFile.string() + "\nDRIVES=D=/nowhere\n",
                   {{"STYLINK_LPT1", fromEnv.string()}, {"STYLINK_DRIVES", "D=" + (dir.path() / "d").string()}});
    EXPECT_EQ(r.status, 0) << r.err;
    ExpectOnePage(fromEnv);
    EXPECT_FALSE(std::filesystem::exists(fromFile));
}

TEST(Settings, BadLinesAreReportedWithTheirNumbersAndTheRestIsUsed) {
    test::TempDir dir;
    const auto printed = dir.path() / "printed.prn";
    const auto file = (dir.path() / "config" / "velumark" / "velumark.conf").string();
    const auto r = PrintFromD(dir, "DRIVES=D=" + (dir.path() / "d").string() + "\nprinter on the desk\n" +
                                       "COLOUR=red\n  # fine\nLPT1=" + printed.string() + "\nSCALE=99\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "velumark: " + file + ":2: a setting is NAME=value, not \"printer on the desk\"\n" +
                         "velumark: " + file + ":3: no setting is called \"COLOUR\"\n" + "velumark: " + file +
                         ":6: SCALE must be a whole number from 1 to 8, not \"99\"\n");
    ExpectOnePage(printed);
}

}  // namespace
