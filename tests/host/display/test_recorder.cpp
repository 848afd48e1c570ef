// STYLINK_RECORD on the headless backend: what the program takes in is written as
// script lines with the waits between them, Shift where the program reads it, and
// the recording replays to the same screen. (Under a real window: the
// RecordedSession test.)
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "host/display/headless.h"
#include "host/display/recorder.h"
#include "host/display/script.h"
#include "tests/support/drives.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/run.h"

namespace {

constexpr const char* kHeader =
    "# A Velumark session. Replay it with\n"
    "# STYLINK_DISPLAY=headless STYLINK_INPUT=this-file velumark [the same picture]\n";

// A program that asks for input and reads Shift once for each thing it asks,
// until the script's steps are used up.
std::string Record(const std::string& script) {
    auto parsed = display::ParseScript(script);
    auto lines = std::get<std::vector<display::ScriptLine>>(std::move(parsed));
    std::size_t steps = 0;
    for (const auto& line : lines) steps += line.steps.size();
    test::TempDir dir;
    const auto path = dir.path() / "session.txt";
    std::string why;
    auto recorder = display::OpenRecorder(std::make_unique<display::HeadlessDisplay>(std::move(lines)), path, why);
    EXPECT_TRUE(recorder) << why;
    if (!recorder) return "";
    for (std::size_t i = 0; i < steps; ++i) {
        (void)recorder->Poll();
        (void)recorder->ShiftFlags();
    }
    recorder.reset();
    return test::ReadFile(path);
}

TEST(Recorder, WritesWhatTheProgramTookWithTheWaitsBetween) {
    const std::string recorded = Record(
        "wait 20\ndown 10 10\nmove 12 14\nup\nshift down\nwait 5\ntap 30 40\nshift up\n"
        "key Alt-X\nkey Hash\nkey \xC3\xA9\nkey Ins\nkey F10\ntype a b\nclose\n");
    EXPECT_EQ(recorded, std::string(kHeader) +
                            "wait 20\ndown 10 10\nmove 12 14\nup\nshift down\nwait 5\ndown 30 40\nup\nshift up\n"
                            "key Alt-X\nkey Hash\nkey \xC3\xA9\nkey Ins\nkey F10\nkey a\nkey Space\nkey b\nclose\n");
}

TEST(Recorder, AFileThatCannotBeWrittenIsRefused) {
    std::string why;
    auto recorder =
        display::OpenRecorder(std::make_unique<display::HeadlessDisplay>(std::vector<display::ScriptLine>{}),
                              "/nonexistent/session.txt", why);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(why, "cannot write the session record /nonexistent/session.txt");
    const auto r = test::RunVelumark({.env = {{"STYLINK_RECORD", "/nonexistent/session.txt"}}});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "velumark: cannot write the session record /nonexistent/session.txt\n");
}

// Lifting a selection with Shift held leaves a copy behind: the program reads
// Shift, and the recording must have it there for the replay to copy too.
TEST(Recorder, ARecordedSessionReplaysToTheSameScreen) {
    test::TempDir dir;
    test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
    const auto record = dir.path() / "session.txt";
    using namespace test::places;
    const std::string selection = Tap(kSelection) + Drag({100, 120}, {200, 200}) + "wait 40\n";
    const std::string lift = Drag({150, 150}, {300, 250});
    auto shot = [&](const std::string& name) { return "shot " + (dir.path() / name).string() + "\n"; };
    const auto recorded =
        test::RunVelumark({.script = selection + "shift down\n" + lift + "shift up\n" + shot("live.pbm"),
                           .args = {"noise.pcx"},
                           .env = {{"STYLINK_RECORD", record.string()}},
                           .cwd = dir.path()});
    EXPECT_EQ(recorded.status, 124) << recorded.err;
    const std::string session = test::ReadFile(record);
    EXPECT_NE(session.find("\nshift down\n"), std::string::npos) << session;
    EXPECT_NE(session.find("\nwait 40\n"), std::string::npos) << session;

    const auto replayed =
        test::RunVelumark({.script = session + shot("replay.pbm"), .args = {"noise.pcx"}, .cwd = dir.path()});
    EXPECT_EQ(replayed.status, 124) << replayed.err;
    const std::string live = test::ReadFile(dir.path() / "live.pbm");
    EXPECT_FALSE(live.empty());
    EXPECT_EQ(test::ReadFile(dir.path() / "replay.pbm"), live);

    const auto moved =
        test::RunVelumark({.script = selection + lift + shot("moved.pbm"), .args = {"noise.pcx"}, .cwd = dir.path()});
    EXPECT_NE(test::ReadFile(dir.path() / "moved.pbm"), live) << "Shift made a difference to record";
}

// Esc part-way through a print is taken between the job's device calls: the
// recording says how far into the job, and the replay cancels it there too.
TEST(Recorder, AnInputDuringAPrintIsRecordedBytesIntoTheJob) {
    test::TempDir dir;
    test::WriteNoisePcx(dir.path(), "NOISE.PCX", 640, 400);
    const auto record = dir.path() / "session.txt";
    const std::string print = test::places::Choose(test::places::kFileX, test::places::kPrintItem);
    auto run = [&](const std::string& script, const char* printed, std::map<std::string, std::string> env) {
        env["STYLINK_LPT1"] = "sim:" + (dir.path() / printed).string();
        return test::RunVelumark({.script = script, .args = {"noise.pcx"}, .env = env, .cwd = dir.path()});
    };
    const auto live = run(print + "after 3000 key Esc\nkey Enter\n", "live.prn", {{"STYLINK_RECORD", record.string()}});
    EXPECT_EQ(live.status, 124) << live.err;
    const std::string session = test::ReadFile(record);
    EXPECT_NE(session.find("\nafter 3000 key Esc\n"), std::string::npos) << session;
    const auto replay = run(session, "replay.prn", {});
    EXPECT_EQ(replay.status, 124) << replay.err;
    EXPECT_EQ(replay.err, live.err);
    const std::string printed = test::ReadFile(dir.path() / "live.prn");
    EXPECT_GE(printed.size(), 3000u);
    EXPECT_LT(printed.size(), 4000u);
    EXPECT_EQ(test::ReadFile(dir.path() / "replay.prn"), printed);
}

}  // namespace
