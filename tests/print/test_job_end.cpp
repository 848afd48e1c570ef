// Printer commands in the real program: a command that gets the job on its
// standard input has printed it only once it has read all of it and ended with
// status 0. Any other end is a fault box in the job it happened in, every time,
// naming the command and the first line of its standard error (which reaches
// the program's standard error whole); Continue gives a new run of the command
// the whole job, Cancel drops it. Files and devices that fail at the job's last
// write are told the same way.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

using namespace test::places;

const std::string kPrint = Choose(kFileX, kPrintItem);
// Cancel in the fault box, CONTINUE in the report of the cancelled print, Exit.
const std::string kCancelAndLeave = "key Esc\nkey Enter\nkey Alt-X\n";
const std::string kCancelledBox = "stylink: box \"Error 8000: Handling menu events\" [CONTINUE|EXIT] -> 1";

// The LaserJet stream of a w x h picture: set-up, one row command and its bytes
// per row (rows padded to 16 dots), end of raster.
std::size_t LaserStreamSize(int w, int h) {
    const int bytesPerRow = w % 16 == 0 ? w / 8 : ((w + 16) >> 4) * 2;
    return 23 + static_cast<std::size_t>(h) * (4 + std::to_string(bytesPerRow).size() + bytesPerRow) + 4;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string FaultBox(const std::string& words, int button) {
    return "stylink: box \"" + words + "\" [Continue|Cancel] -> " + std::to_string(button);
}

// An executable shell script `name` in `dir`.
std::filesystem::path Script(const std::filesystem::path& dir, const std::string& name, const std::string& body) {
    const auto path = dir / name;
    test::WriteFile(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// Prints the noise picture on `printer`, on LPT1 or, with `serial`, on COM1.
test::RunResult PrintTo(const std::filesystem::path& dir, const std::string& printer, const std::string& script, int w,
                        int h, bool serial = false) {
    test::WriteNoisePcx(dir, "NOISE.PCX", w, h);
    std::map<std::string, std::string> env{{serial ? "STYLINK_COM1" : "STYLINK_LPT1", printer}};
    if (serial) env["STYLINK_DEVICE_TYPE"] = "0x18";
    return test::RunVelumark({.script = kPrint + script, .args = {"noise.pcx"}, .env = env, .cwd = dir});
}

// A printer command: a script of its own (`script`, written to `file` in the
// test's folder, whose path stands for RECEIVED in it) or a command line.
struct PipeCase {
    const char* what;
    const char* file;
    std::string body;
    std::string words;  // the fault box's words; "" for none
    int w = 40, h = 24;
};

const std::string kLpError = "lp: The printer or class does not exist.";

const PipeCase kPipeCases[] = {
    {"Exits0", "ok.sh", "cat > RECEIVED\n", ""},
    {"Exits3", "n.sh", "cat > /dev/null\nexit 3\n", "n.sh ended with status 3"},
    {"ReadsNothingAndExits0", nullptr, "true", "true read none of the job"},
    {"PrintsOnStandardErrorAndExits1", "lp",
     "cat > /dev/null\necho '" + kLpError + "' >&2\necho 'lp: more' >&2\nexit 1\n",
     "lp ended with status 1: " + kLpError},
    {"KilledByASignal", "dies.sh", "head -c 100 > /dev/null\nkill -9 $$\n", "dies.sh ended by signal 9 (Killed)"},
    // 68,827 bytes: the pipe and the port's buffer hold all of them.
    {"StopsReadingMidJob", nullptr, "head -c 100", "head stopped reading after 100 bytes", 640, 800},
    {"AMissingCommand", nullptr, "velumark-no-such-printer -o raw", "velumark-no-such-printer: command not found"},
};

void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.what; }

class PipePrinter : public testing::TestWithParam<PipeCase> {};

TEST_P(PipePrinter, EndsTheJobWithItsBoxEveryTime) {
    const PipeCase& c = GetParam();
    test::TempDir dir;
    const auto received = dir.path() / "received.prn";
    std::string command = c.body;
    if (c.file != nullptr) {
        std::string body = c.body;
        if (const auto at = body.find("RECEIVED"); at != std::string::npos) body.replace(at, 8, received.string());
        command = Script(dir.path(), c.file, body).string();
    }
    const bool fault = !c.words.empty();
    for (int run = 0; run < 20; ++run) {
        std::filesystem::remove(received);
        const auto r = PrintTo(dir.path(), "|" + command, fault ? kCancelAndLeave : "key Alt-X\n", c.w, c.h);
        ASSERT_EQ(r.status, 0) << "run " << run << "\n" << r.err;
        ASSERT_EQ(Count(r.err, "stylink: box"), fault ? 2 : 0) << "run " << run << "\n" << r.err;
        if (!fault) {
            ASSERT_EQ(test::ReadFile(received).size(), LaserStreamSize(c.w, c.h)) << "run " << run;
            continue;
        }
        ASSERT_EQ(Count(r.err, FaultBox(c.words, 2)), 1) << "run " << run << "\n" << r.err;
        ASSERT_EQ(Count(r.err, kCancelledBox), 1) << "run " << run << "\n" << r.err;
        if (c.words.ends_with(kLpError)) {
            ASSERT_NE(r.err.find(kLpError + "\nlp: more\n"), std::string::npos) << "its whole standard error\n"
                                                                                << r.err;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(JobEnd, PipePrinter, testing::ValuesIn(kPipeCases),
                         [](const testing::TestParamInfo<PipeCase>& info) { return std::string(info.param.what); });

// A command that fails the first time and prints the second: Continue gives the
// new run the whole job, once.
TEST(JobEnd, PipePrinterContinueSendsTheWholeJobToTheCommandAgain) {
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "COM1" : "LPT1");
        test::TempDir dir;
        const auto received = dir.path() / "received.prn", tried = dir.path() / "tried";
        const auto flaky = Script(dir.path(), "flaky.sh",
                                  "if [ -e " + tried.string() + " ]; then cat > " + received.string() +
                                      "; else touch " + tried.string() + "; head -c 10 > /dev/null; exit 1; fi\n");
        const auto r = PrintTo(dir.path(), "|" + flaky.string(), "key Enter\nkey Alt-X\n", 40, 24, serial);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Count(r.err, FaultBox("flaky.sh ended with status 1", 1)), 1) << r.err;
        EXPECT_EQ(Count(r.err, "stylink: box"), 1) << r.err;
        EXPECT_EQ(test::ReadFile(received).size(), LaserStreamSize(40, 24));
    }
}

// The job's end waits for the command with the "Printing..." box up, and Esc
// still cancels it there.
TEST(JobEnd, PipePrinterEscWhileTheCommandRunsCancelsTheJob) {
    test::TempDir dir;
    const auto slow = Script(dir.path(), "slow.sh", "exec sleep 30\n");
    const auto r =
        PrintTo(dir.path(), "|" + slow.string(),
                "after " + std::to_string(LaserStreamSize(40, 24)) + " key Esc\nkey Enter\nkey Alt-X\n", 40, 24);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.err, "stylink: box"), 1) << r.err;
    EXPECT_EQ(Count(r.err, kCancelledBox), 1) << r.err;
}

// Where a file or device port leads: a device that fails at the job's last
// write, a device not there in a device folder, and a folder of a file system of its own
// under /dev (shared memory), which takes a new file like any folder.
TEST(JobEnd, FileAndDevicePortsReportWhatBecameOfTheJob) {
    test::TempDir dir;
    const std::string name = dir.path().filename().string();
    std::string deviceFolder;
    struct stat devices, entry;
    ASSERT_EQ(stat("/dev", &devices), 0);
    for (const auto& e : std::filesystem::directory_iterator("/dev"))
        if (!e.is_symlink() && e.is_directory() && stat(e.path().c_str(), &entry) == 0 &&
            entry.st_dev == devices.st_dev)
            deviceFolder = e.path().string();
    struct Case {
        std::string port;
        std::string box;  // "" for none
        bool fileAfter;   // the port is a file once the print is done
    };
    std::vector<Case> cases = {
        {"/dev/full", FaultBox("/dev/full: No space left on device", 2), false},
    };
    if (!deviceFolder.empty())
        cases.push_back({deviceFolder + "/" + name, FaultBox("Printer not connected", 2), false});
    struct stat shm;
    if (stat("/dev/shm", &shm) == 0 && shm.st_dev != devices.st_dev) cases.push_back({"/dev/shm/" + name, "", true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        const auto r = PrintTo(dir.path(), c.port, c.box.empty() ? "key Alt-X\n" : kCancelAndLeave, 40, 24);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Count(r.err, "stylink: box"), c.box.empty() ? 0 : 2) << r.err;
        if (!c.box.empty()) {
            EXPECT_EQ(Count(r.err, c.box), 1) << r.err;
        }
        std::error_code ec;
        EXPECT_EQ(std::filesystem::is_regular_file(c.port, ec), c.fileAfter);
        if (c.fileAfter) {
            EXPECT_EQ(std::filesystem::file_size(c.port, ec), LaserStreamSize(40, 24));
        }
        if (c.port.find(name) != std::string::npos) std::filesystem::remove(c.port, ec);
    }
}

}  // namespace
