// Print in the real program, run headless on a simulated printer: the LaserJet
// stream of a small picture, the "Printing..." box, every fault box with
// Continue and Cancel, and cancelling with Esc or the box's CANCEL button.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/drives.h"
#include "tests/support/pbm.h"
#include "tests/support/pcx_files.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace std::string_literals;
using namespace test::places;

const std::string kPrint = Choose(kFileX, kPrintItem);
const std::string kCancelledBox = "stylink: box \"Error 8000: Handling menu events\" [CONTINUE|EXIT] -> 1";

// `n` script lines that only let the program ask for input once more each. A print
// job that glances at input between bytes takes none of them; a box it puts up
// takes them one at a time.
std::string Waits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "wait 1\n";
    return s;
}

// A 10 x 9 picture whose row r has its one black pixel at x = r.
std::string DiagonalPcx() {
    std::string rows;
    for (int r = 0; r < 9; ++r) rows += r < 8 ? std::string{static_cast<char>(0x80 >> r), '\0'} : "\0\x80"s;
    return test::PcxFile({.width = 10, .height = 9, .bytesPerLine = 2}, rows);
}

// What a LaserJet must receive for that picture: top margin, left margin,
// 100 dpi, start raster, nine rows of 2 bytes, end raster.
std::string DiagonalLaserStream() {
    std::string s = "\x1b&l6E\x1b&a10L\x1b*t100R\x1b*r1A";
    for (int r = 0; r < 9; ++r)
        s += "\x1b*b2W"s + (r < 8 ? std::string{static_cast<char>(0x80 >> r), '\0'} : "\0\x80"s);
    return s + "\x1b*rB";
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Job {
    test::RunResult run;
    std::string received;
};

// Prints the diagonal picture with `script` after the Print command (`before`
// comes before it), then exits.
Job PrintDiagonal(const std::string& printerOptions, const std::string& script,
                  std::map<std::string, std::string> env = {}, const char* port = "STYLINK_LPT1",
                  const std::string& before = "") {
    test::TempDir dir;
    test::WriteFile(dir.path() / "diag.pcx", DiagonalPcx());
    const auto prn = dir.path() / "out.prn";
    env.try_emplace(port, "sim:" + prn.string() + printerOptions);
    Job job;
    job.run = test::RunVelumark({.script = before + kPrint + script + Waits(300) + "key Alt-X\n",
                                 .args = {"diag.pcx"},
                                 .env = env,
                                 .cwd = dir.path()});
    job.received = test::ReadFile(prn);
    return job;
}

TEST(PrintCommand, TheLaserJetReceivesThePictureAsRasterRows) {
    const Job job = PrintDiagonal("", "");
    EXPECT_EQ(job.run.status, 0) << job.run.err;
    EXPECT_EQ(job.received, DiagonalLaserStream());
    EXPECT_EQ(Count(job.run.err, "stylink: box"), 0) << job.run.err;
}

TEST(PrintCommand, ContinueInAFaultBoxSendsTheSameByteAgain) {
    const std::string full = DiagonalLaserStream();
    const std::string enter = Waits(100) + "key Enter\n";
    struct Case {
        std::string options;
        std::string box;
        int boxes;
        std::map<std::string, std::string> env = {};
        const char* port = "STYLINK_LPT1";
    };
    const std::string last = std::to_string(full.size() - 1);
    const Case cases[] = {
        {",paper@20/1", "Out of paper", 1},
        {",offline@20/1", "Printer not selected", 1},
        {",timeout@20/1", "Timeout", 1},
        {",paper@0/1", "Out of paper", 1},
        {",offline@" + last + "/1", "Printer not selected", 1},
        {",paper@20/2", "Out of paper", 2},
        // The status read before the byte was good; the printer refused it.
        {",timeout@20/1:print", "Timeout", 1},
        {",paper@5/1,timeout@30/1", "", 2},
        // The serial port asks twice (send, then the modem status) before the box.
        {",offline@20/2", "Printer not ready", 1, {{"STYLINK_DEVICE_TYPE", "0x18"}}, "STYLINK_COM1"},
    };
    for (const Case& c : cases) {
        std::string script;
        for (int i = 0; i < c.boxes; ++i) script += enter;
        const Job job = PrintDiagonal(c.options, script, c.env, c.port);
        EXPECT_EQ(job.run.status, 0) << c.options << "\n" << job.run.err;
        EXPECT_EQ(job.received, full) << c.options << ": no byte lost, none doubled";
        EXPECT_EQ(Count(job.run.err, "[Continue|Cancel] -> 1"), c.boxes) << c.options << "\n" << job.run.err;
        if (!c.box.empty()) {
            EXPECT_EQ(Count(job.run.err, "stylink: box \"" + c.box + "\" [Continue|Cancel] -> 1"), c.boxes)
                << c.options << "\n"
                << job.run.err;
        }
        EXPECT_EQ(Count(job.run.err, kCancelledBox), 0) << c.options;
    }
}

TEST(PrintCommand, CancelEndsTheJobAndIsReportedAsCancelled) {
    const std::string full = DiagonalLaserStream();
    struct Case {
        const char* what;
        std::string options;
        std::string script;
        bool exact;  // the printer got exactly the bytes before the fault
        std::map<std::string, std::string> env = {};
    };
    const Case cases[] = {
        {"Cancel in the fault box", ",paper@20", Waits(100) + "key Esc\n", true},
        {"Cancel on the second showing", ",paper@20/5", Waits(50) + "key Enter\n" + Waits(50) + "key Esc\n", true},
        {"Esc while printing", "", "after 30 key Esc\n", false},
        {"the box's CANCEL button", "", "after 30 " + Tap(kPrintingCancel), false},
        {"no printer on the port", "", Waits(30) + "key Esc\n", true, {{"STYLINK_LPT1", ""}}},
    };
    for (const Case& c : cases) {
        const Job job = PrintDiagonal(c.options, c.script + Waits(50) + "key Enter\n", c.env);
        EXPECT_EQ(job.run.status, 0) << c.what << "\n" << job.run.err;
        EXPECT_EQ(Count(job.run.err, kCancelledBox), 1) << c.what << "\n" << job.run.err;
        if (c.exact) {
            EXPECT_EQ(job.received, c.env.empty() ? full.substr(0, 20) : "") << c.what;
        } else {
            EXPECT_GT(job.received.size(), 0u) << c.what;
            EXPECT_LT(job.received.size(), full.size() - 4) << c.what << ": raster graphics are not ended";
            EXPECT_EQ(job.received, full.substr(0, job.received.size())) << c.what;
        }
    }
}

TEST(PrintCommand, TheNoPrinterBoxSaysNotConnected) {
    const Job job = PrintDiagonal("", Waits(30) + "key Esc\n" + Waits(50) + "key Enter\n", {{"STYLINK_LPT1", ""}});
    EXPECT_EQ(Count(job.run.err, "stylink: box \"Printer not connected\" [Continue|Cancel] -> 2"), 1) << job.run.err;
}

TEST(PrintCommand, ThePrintingBoxIsUpWhileThePrinterWorksAndGoesAway) {
    test::TempDir shots;
    const auto before = shots.path() / "before.pbm", during = shots.path() / "during.pbm",
               after = shots.path() / "after.pbm";
    // The shot is taken 20 bytes into the job, before the fault box at byte 60.
    const Job job = PrintDiagonal(",paper@60/1",
                                  "after 20 shot " + during.string() + "\n" + Waits(100) + "key Enter\n" + Waits(200) +
                                      "shot " + after.string() + "\n",
                                  {}, "STYLINK_LPT1", "shot " + before.string() + "\n");
    EXPECT_EQ(job.run.status, 0) << job.run.err;
    EXPECT_EQ(job.received, DiagonalLaserStream());
    const auto first = test::ReadPbm(before), up = test::ReadPbm(during), last = test::ReadPbm(after);
    ASSERT_TRUE(first && up && last);
    int inBox = 0, outside = 0, changed = 0;
    for (int y = 0; y < first->height; ++y)
        for (int x = 0; x < first->width; ++x) {
            const bool differs = up->Black(x, y) != first->Black(x, y);
            const bool boxArea = x >= 200 && x < 410 && y >= 120 && y < 260;
            (boxArea ? inBox : outside) += differs;
            changed += last->Black(x, y) != first->Black(x, y);
        }
    EXPECT_GT(inBox, 500) << "the \"Printing...\" box is on the screen while the job runs";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(changed, 0) << "the box is gone and the screen under it is back";
}

// A picture as large as the canvas gets, 640 x 816: its LaserJet stream is 816
// rows of 86 bytes behind the 22 bytes of set-up, and the end of the raster.
constexpr int kFullRows = 816;
constexpr std::size_t kFullStream = 22 + kFullRows * 86 + 5;

// Prints the full-size noise picture to `printer` with `script` after Print.
Job PrintFullSize(const test::TempDir& dir, const std::string& printer, const std::string& script) {
    test::WriteNoisePcx(dir.path(), "FULL.PCX", 640, kFullRows);
    Job job;
    job.run = test::RunVelumark(
        {.script = kPrint + script, .args = {"full.pcx"}, .env = {{"STYLINK_LPT1", printer}}, .cwd = dir.path()});
    return job;
}

TEST(PrintCommand, AFullSizePrintIsFollowedByTheNextLinesOfTheScript) {
    struct Case {
        const char* what;
        std::string script;
        std::size_t received;
        int rows;  // rows begun in the bytes received
    };
    const Case cases[] = {
        {"the whole job, then Exit", "key Alt-X\n", kFullStream, kFullRows},
        {"Esc 30,000 bytes into the job", "after 30000 key Esc\nkey Enter\nkey Alt-X\n", 30000, 349},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto prn = dir.path() / "out.prn";
        Job job = PrintFullSize(dir, "sim:" + prn.string(), c.script);
        job.received = test::ReadFile(prn);
        EXPECT_EQ(job.run.status, 0) << c.what << "\n" << job.run.err;
        EXPECT_EQ(job.received.size(), c.received) << c.what;
        EXPECT_EQ(Count(job.received, "\x1b*b80W"), c.rows) << c.what;
        EXPECT_EQ(Count(job.run.err, kCancelledBox), c.received == kFullStream ? 0 : 1) << c.what << "\n"
                                                                                        << job.run.err;
    }
}

// A printer that takes no bytes: a FIFO that no one reads, and a command that
// never reads its input (it takes the pipe's 64 KiB, and the port holds 4 KiB
// more). Either is a busy printer: the Timeout box, whose Cancel ends the job, and
// Exit ends the program and the command.
TEST(PrintCommand, APrinterThatTakesNoBytesTimesOutAndCancelEndsTheJob) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "command");
        test::TempDir dir;
        const auto fifoPath = dir.path() / "lpt1", pidFile = dir.path() / "pid", stuck = dir.path() / "stuck.sh";
        ASSERT_EQ(mkfifo(fifoPath.c_str(), 0600), 0);
        test::WriteFile(stuck, "echo $$ > " + pidFile.string() + "\nexec sleep 600\n");
        const std::string printer = fifo ? fifoPath.string() : "|sh " + stuck.string();
        const Job job = PrintFullSize(dir, printer, "key Esc\nkey Enter\nkey Alt-X\n");
        EXPECT_EQ(job.run.status, 0) << job.run.err;
        EXPECT_EQ(Count(job.run.err, "stylink: box \"Timeout\" [Continue|Cancel] -> 2"), 1) << job.run.err;
        EXPECT_EQ(Count(job.run.err, kCancelledBox), 1) << job.run.err;
        if (fifo) continue;
        const std::string pid = test::ReadFile(pidFile);
        ASSERT_FALSE(pid.empty());
        EXPECT_EQ(kill(std::stoi(pid), 0), -1) << "the command was ended";
        EXPECT_EQ(errno, ESRCH);
    }
}

// The printer's kind is a setting, in the environment or the settings file (the
// environment wins): the LaserJet unless it says epson.
TEST(PrintCommand, ThePrinterSettingChoosesTheDriver) {
    // 8-pin bands of the 10 x 9 picture: line spacing, then two bands of 16
    // columns, each with its bit-image command and a line feed.
    const std::string epsonStart =
        "\x1b"
        "A\x08\x1b*\x04\x10";
    constexpr std::size_t kEpsonStream = 3 + 2 * (5 + 16 + 1);
    struct Case {
        const char* what;
        const char* environment;  // nullptr: not set
        const char* file;         // the settings file's line, or nullptr
        bool epson;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, false},
        {"the environment", "epson", nullptr, true},
        {"the settings file", nullptr, "PRINTER=epson", true},
        {"the environment over the file", "laserjet", "PRINTER=epson", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir config;
        if (c.file != nullptr) test::WriteFile(config.path() / "velumark" / "velumark.conf", c.file + "\n"s);
        std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", config.path().string()}};
        if (c.environment != nullptr) env["STYLINK_PRINTER"] = c.environment;
        const Job job = PrintDiagonal("", "", env);
        EXPECT_EQ(job.run.status, 0) << job.run.err;
        EXPECT_EQ(Count(job.run.err, "stylink: box"), 0) << job.run.err;
        if (c.epson) {
            EXPECT_EQ(job.received.substr(0, epsonStart.size()), epsonStart);
            EXPECT_EQ(job.received.size(), kEpsonStream);
        } else {
            EXPECT_EQ(job.received, DiagonalLaserStream());
        }
    }
}

}  // namespace
