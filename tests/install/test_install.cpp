// cmake --install into a temporary prefix, as a packager or a user would, and the
// installed program run from somewhere else: it must find its own resources and
// fonts, and its manual page and desktop entry must pass the system's checkers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/stylink/resources/elf_image.h"
#include "tests/support/drives.h"
#include "tests/support/files.h"
#include "tests/support/picture.h"
#include "tests/support/places.h"
#include "tests/support/readme.h"
#include "tests/support/run.h"

namespace {

namespace fs = std::filesystem;

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<test::TempDir>();
        const auto build = fs::path(VELUMARK_BINARY).parent_path();
        installed_ = test::RunCommand({"cmake", "--install", build.string(), "--prefix", prefix_->path().string()});
    }
    static void TearDownTestSuite() { prefix_.reset(); }
    void SetUp() override { ASSERT_EQ(installed_.status, 0) << installed_.out << installed_.err; }

    static fs::path Prefix() { return prefix_->path(); }
    // The installed program, headless, in a fresh directory of its own and without
    // STYLINK_DATA, so that it has only its own lookup to find its data by.
    static test::RunResult RunInstalled(const std::string& script, std::vector<std::string> args = {},
                                        const fs::path& binary = Prefix() / "bin" / "velumark") {
        return test::RunVelumark(
            {.script = script, .args = std::move(args), .env = {{"STYLINK_DATA", ""}}, .binary = binary});
    }

private:
    static inline std::unique_ptr<test::TempDir> prefix_;
    static inline test::RunResult installed_;
};

TEST_F(Installed, LaysOutTheProgramItsWindowModuleFontsManualPageDesktopEntryAndIcon) {
    const char* files[] = {
        "bin/velumark",
        "bin/velumark-prn",
        "lib/velumark/velumark-window.so",
        "share/velumark/FONTS/SWISS12.FNT",
        "share/man/man1/velumark.1",
        "share/man/man1/velumark-prn.1",
        "share/applications/velumark.desktop",
        "share/icons/hicolor/scalable/apps/velumark.svg",
        "share/metainfo/org.velumark.velumark.metainfo.xml",
        "share/doc/velumark/LICENSE",
        "share/doc/velumark/LICENSE.fonts",
    };
    for (const char* f : files) EXPECT_TRUE(fs::is_regular_file(Prefix() / f)) << f;
    for (const char* program : {"bin/velumark", "bin/velumark-prn"})
        EXPECT_EQ(access((Prefix() / program).c_str(), X_OK), 0) << program;
    // Every shipped font, none left behind.
    const auto built = fs::path(VELUMARK_BINARY).parent_path() / "stylink" / "FONTS";
    int fonts = 0;
    for (const auto& font : fs::directory_iterator(built)) {
        ++fonts;
        EXPECT_EQ(test::ReadFile(font.path()),
                  test::ReadFile(Prefix() / "share/velumark/FONTS" / font.path().filename()))
            << font.path();
    }
    EXPECT_GE(fonts, 1);
}

// A PNG icon of each size a desktop without an SVG loader looks for: its header
// says PNG and the size.
TEST_F(Installed, HasAPngIconOfEachSize) {
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::string png = test::ReadFile(Prefix() / "share/icons/hicolor" / name / "apps/velumark.png");
        ASSERT_GE(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
        const auto word = [&png](std::size_t at) {
            return static_cast<unsigned>(
                static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
                static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
        };
        EXPECT_EQ(word(16), static_cast<unsigned>(size)) << name;
        EXPECT_EQ(word(20), static_cast<unsigned>(size)) << name;
    }
}

TEST_F(Installed, TheDesktopEntryMetainfoAndManualPagesPassTheirCheckers) {
    const auto entry =
        test::RunCommand({"desktop-file-validate", (Prefix() / "share/applications/velumark.desktop").string()});
    EXPECT_EQ(entry.status, 0);
    EXPECT_EQ(entry.out + entry.err, "");
    EXPECT_NE(test::ReadFile(Prefix() / "share/applications/velumark.desktop")
                  .find("MimeType=image/x-pcx;image/vnd.zbrush.pcx;"),
              std::string::npos);
    const auto metainfo = test::RunCommand({"appstreamcli", "validate", "--no-net",
                                            (Prefix() / "share/metainfo/org.velumark.velumark.metainfo.xml").string()});
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;

    for (const char* name : {"velumark.1", "velumark-prn.1"}) {
        const auto page = test::RunCommand({"man", "--warnings", "-l", (Prefix() / "share/man/man1" / name).string()},
                                           {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"PAGER", "cat"}});
        EXPECT_EQ(page.status, 0) << name;
        EXPECT_EQ(page.err, "") << name;
        EXPECT_NE(page.out.find("EXIT STATUS"), std::string::npos) << name;
        if (std::string(name) != "velumark.1") continue;
        for (const auto& v : test::ReadmeVariables()) EXPECT_NE(page.out.find(v), std::string::npos) << v;
        for (const char* status : {"\n       0 ", "\n       1 ", "\n       2 ", "\n       124 ", "\n       255 "})
            EXPECT_NE(page.out.find(status), std::string::npos) << status;
    }
}

// A picture is drawn the same by the installed program as by the built one.
TEST_F(Installed, RunsFromAnotherDirectoryLikeTheBuiltProgram) {
    test::TempDir shots;
    auto script = [&](const char* name) {
        using namespace test::places;
        return Drag({200, 200}, {300, 260}) + Tap({40, 150}) + Tap({420, 300}) + "type Velumark\nshot " +
               (shots.path() / name).string() + "\n";
    };
    EXPECT_EQ(RunInstalled(script("installed.pbm")).status, 124);
    EXPECT_EQ(test::RunVelumark({.script = script("built.pbm")}).status, 124);
    const std::string installed = test::ReadFile(shots.path() / "installed.pbm");
    EXPECT_FALSE(installed.empty());
    EXPECT_EQ(installed, test::ReadFile(shots.path() / "built.pbm"));
}

// Set Font opens in C:\STYLINK\FONTS\, which is the installed share/velumark/FONTS:
// the dialog lists the shipped fonts as the built program's does, and the text
// tool then types in the one chosen. A copy of the program without its data lists
// none and finds no font to load.
TEST_F(Installed, SetFontFindsTheShippedFontsWithoutStylinkData) {
    using namespace test::places;
    test::TempDir shots;
    auto script = [&](const char* name) {
        return Choose(kFileX, kSetFontItem) + "shot " + (shots.path() / (std::string(name) + "-list.pbm")).string() +
               "\ntype ROMAN14.FNT\nkey Enter\n" + Tap(kText) + Tap({200, 200}) + "type Hello\nshot " +
               (shots.path() / (std::string(name) + "-text.pbm")).string() + "\n";
    };
    const auto installed = RunInstalled(script("installed"));
    EXPECT_EQ(installed.status, 124) << installed.err;
    EXPECT_EQ(installed.err.find("stylink: box"), std::string::npos) << installed.err;
    const auto built = test::RunVelumark({.script = script("built")});
    EXPECT_EQ(built.status, 124) << built.err;
    for (const char* shot : {"-list.pbm", "-text.pbm"}) {
        const std::string mine = test::ReadFile(shots.path() / ("installed" + std::string(shot)));
        EXPECT_FALSE(mine.empty()) << shot;
        EXPECT_EQ(mine, test::ReadFile(shots.path() / ("built" + std::string(shot)))) << shot;
    }

    test::TempDir alone;
    fs::copy_file(Prefix() / "bin/velumark", alone.path() / "velumark");
    fs::permissions(alone.path() / "velumark", fs::perms::owner_all);
    const auto lost = RunInstalled(script("alone") + "key Enter\n", {}, alone.path() / "velumark");
    EXPECT_NE(lost.err.find("stylink: box \"Error 2: Handling menu events\""), std::string::npos) << lost.err;
    EXPECT_NE(test::ReadFile(shots.path() / "alone-list.pbm"), test::ReadFile(shots.path() / "installed-list.pbm"))
        << "an empty font list";
}

// What a packager's tools do to the program: cmake --install --strip, strip, and
// the debug information split off into a file of its own with a link to it. Each
// stripped program still has its resources: its menus and Set Font's list are the
// built program's, and a picture it opens saves.
TEST_F(Installed, AStrippedProgramKeepsItsResources) {
    using namespace test::places;
    test::TempDir stripped;
    const auto bin = stripped.path() / "bin";
    const auto build = fs::path(VELUMARK_BINARY).parent_path();
    const auto install =
        test::RunCommand({"cmake", "--install", build.string(), "--prefix", stripped.path().string(), "--strip"});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    ASSERT_EQ(test::RunCommand({"strip", "-o", (bin / "by-strip").string(), VELUMARK_BINARY}).status, 0);
    ASSERT_EQ(
        test::RunCommand({"objcopy", "--only-keep-debug", VELUMARK_BINARY, (bin / "linked.debug").string()}).status, 0);
    ASSERT_EQ(test::RunCommand({"objcopy", "--strip-debug", "--add-gnu-debuglink=" + (bin / "linked.debug").string(),
                                VELUMARK_BINARY, (bin / "linked").string()})
                  .status,
              0);

    // Each run in the same folder, on a fresh picture of the same name, so that
    // the screens can be the same, title included.
    struct Outcome {
        test::RunResult run;
        std::string list;
        std::string saved;
    };
    test::TempDir work;
    auto run = [&](const fs::path& program) {
        test::WriteNoisePcx(work.path(), "NOISE.PCX", 64, 32);
        const std::string script = Choose(kFileX, kSetFontItem) + "shot " + (work.path() / "list.pbm").string() +
                                   "\nkey Esc\ndrag 70 85 120 100\nkey Alt-S\nwait 100\nkey Alt-X\n";
        Outcome o{test::RunVelumark({.script = script,
                                     .args = {"noise.pcx"},
                                     .env = {{"STYLINK_DATA", ""}},
                                     .cwd = work.path(),
                                     .binary = program}),
                  test::ReadFile(work.path() / "list.pbm"), test::ReadFile(work.path() / "noise.pcx")};
        return o;
    };
    const Outcome built = run(VELUMARK_BINARY);
    ASSERT_EQ(built.run.status, 0) << built.run.err;
    for (const char* program : {"velumark", "by-strip", "linked"}) {
        SCOPED_TRACE(program);
        const auto file = test::ReadBytes(bin / program);
        const auto imageEnd = resfile::ElfImageEnd(resfile::ReadFromBytes(file), file.size());
        ASSERT_TRUE(imageEnd.ok());
        EXPECT_EQ(imageEnd.value(), file.size()) << "nothing left behind the image";
        const Outcome o = run(bin / program);
        EXPECT_EQ(o.run.status, 0) << o.run.err;
        EXPECT_EQ(o.run.err.find("stylink: box"), std::string::npos) << o.run.err;
        EXPECT_TRUE(o.list == built.list) << "the fonts listed";
        EXPECT_TRUE(o.saved == built.saved) << "the stroke saved";
    }
}

// The installed program opens its window through the module in lib/velumark: with
// a display that is not there, it is SDL, loaded by the module, that says so. A
// copy of the program without the module says what is missing and still runs
// headless.
TEST_F(Installed, OpensItsWindowThroughTheInstalledModule) {
    const std::map<std::string, std::string> window = {
        {"STYLINK_DISPLAY", "sdl"}, {"DISPLAY", ":9999"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
    const auto installed = test::RunVelumark({.env = window, .binary = Prefix() / "bin" / "velumark"});
    EXPECT_EQ(installed.status, 2);
    EXPECT_NE(installed.err.find("SDL could not reach the display"), std::string::npos) << installed.err;

    test::TempDir alone;
    fs::copy_file(Prefix() / "bin/velumark", alone.path() / "velumark");
    fs::permissions(alone.path() / "velumark", fs::perms::owner_all);
    const auto lost = test::RunVelumark({.env = window, .binary = alone.path() / "velumark"});
    EXPECT_EQ(lost.status, 2);
    EXPECT_NE(lost.err.find("cannot open a window: its module cannot be loaded"), std::string::npos) << lost.err;
    EXPECT_NE(lost.err.find("velumark-window.so"), std::string::npos) << lost.err;
    EXPECT_EQ(RunInstalled("", {}, alone.path() / "velumark").status, 124);
}

}  // namespace
