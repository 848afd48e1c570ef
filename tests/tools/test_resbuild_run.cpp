// The resbuild program as the build runs it: it writes the program file (image,
// then container), replaces a container the image already carries, writes the
// depfile, and fails with a message and a non-zero status on a bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/stylink/resources/container.h"
#include "host/stylink/resources/elf_image.h"
#include "tests/support/files.h"
#include "tests/support/run.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    const Bytes b = test::ReadBytes(path);
    return {b.begin(), b.end()};
}

// Runs resbuild with `arguments`; its exit status, with stderr in `err`.
int RunResbuild(const std::string& arguments, const fs::path& err) {
    // The program is run through the shell and `arguments` is pasted in unquoted, so paths must
    // not contain blanks or shell characters. Each run overwrites `err`.
    const fs::path resbuild = fs::path(VELUMARK_BINARY).parent_path() / "tools" / "resbuild" / "resbuild";
    const int status = std::system((resbuild.string() + " " + arguments + " 2>" + err.string()).c_str());
    // system() returns a wait status, not the exit code: an exit with 1 arrives as 256. A program
    // killed by a signal gives -1, so a crash cannot pass for the status 1 of a refused input.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ResbuildRun, WritesTheImageWithANewContainerAndItsDepfile) {
    test::TempDir dir;
    std::ofstream(dir.path() / "bytes.txt") << "01 02 03\n";
    std::ofstream(dir.path() / "manifest.txt") << "0x0042 raw hex bytes.txt\n";
    const fs::path out = dir.path() / "program";
    // The input is the built program file, which carries a container already.
    const std::string args = "--manifest " + (dir.path() / "manifest.txt").string() +
                             " --image " VELUMARK_BINARY " --output " + out.string() + " --depfile " +
                             (dir.path() / "deps.d").string();
    ASSERT_EQ(RunResbuild(args, dir.path() / "err"), 0) << ReadText(dir.path() / "err");

    const Bytes image = test::ReadBytes(fs::path(VELUMARK_BINARY).parent_path() / "velumark_image");
    const Bytes program = test::ReadBytes(out);
    // A 16-byte header, one 16-byte directory entry and 3 bytes of data. The size is counted from
    // the bare image, so it comes out right only if the container already in the input was dropped
    // rather than kept in front of the new one.
    ASSERT_EQ(program.size(), image.size() + 16 + 16 + 3);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), program.begin()));
    // The span starts behind the image, and the second argument says where in the file that is,
    // because positions here count from the start of the program file.
    auto directory = resfile::ReadDirectory(std::span(program).subspan(image.size()), image.size());
    ASSERT_TRUE(directory.ok()) << directory.error().message;
    ASSERT_EQ(directory->size(), 1u);
    EXPECT_EQ((*directory)[0].id, 0x42);
    // The only resource is the last thing in the container, so its bytes end the file.
    EXPECT_EQ(Bytes(program.end() - 3, program.end()), (Bytes{1, 2, 3}));
    // The output takes over the input's mode, including the execute bits, without which the built
    // program could not be started.
    EXPECT_TRUE(fs::status(out).permissions() == fs::status(VELUMARK_BINARY).permissions());

    const std::string deps = ReadText(dir.path() / "deps.d");
    // rfind with position 0 matches only at the very start, so the depfile must open with the
    // output as its target.
    EXPECT_EQ(deps.rfind(out.string() + ":", 0), 0u) << deps;
    // The manifest's inputs must be listed as well, or the build would not notice a change to
    // them.
    EXPECT_NE(deps.find((dir.path() / "bytes.txt").string()), std::string::npos) << deps;
}

// The container alone, as the image's section holds it: positions from its own start.
TEST(ResbuildRun, WritesTheContainerAloneForTheImagesSection) {
    test::TempDir dir;
    std::ofstream(dir.path() / "bytes.txt") << "01 02 03\n";
    std::ofstream(dir.path() / "manifest.txt") << "0x0042 raw hex bytes.txt\n";
    const fs::path out = dir.path() / "velumark.res";
    // Without an image there is nothing to copy or replace; --container is enough on its own.
    ASSERT_EQ(RunResbuild("--manifest " + (dir.path() / "manifest.txt").string() + " --container " + out.string(),
                          dir.path() / "err"),
              0)
        << ReadText(dir.path() / "err");
    const Bytes container = test::ReadBytes(out);
    ASSERT_EQ(container.size(), 16u + 16 + 3);
    auto directory = resfile::ReadDirectory(container, 0);
    ASSERT_TRUE(directory.ok()) << directory.error().message;
    ASSERT_EQ(directory->size(), 1u);
    // 16 bytes of header plus 16 for the one entry: the data starts at 32, counted from the
    // container because the base passed above is 0.
    EXPECT_EQ((*directory)[0].position, 32u);
}

TEST(ResbuildRun, ABadInputFailsWithItsMessageAndWritesNothing) {
    test::TempDir dir;
    // The second word is no hex byte, so the failure comes while compiling the input, after the
    // manifest itself was accepted.
    std::ofstream(dir.path() / "bytes.txt") << "01 0X\n";
    std::ofstream(dir.path() / "manifest.txt") << "0x0042 raw hex bytes.txt\n";
    const fs::path out = dir.path() / "program";
    const std::string args = "--manifest " + (dir.path() / "manifest.txt").string() +
                             " --image " VELUMARK_BINARY " --output " + out.string();
    EXPECT_EQ(RunResbuild(args, dir.path() / "err"), 1);
    EXPECT_NE(ReadText(dir.path() / "err").find("bytes.txt:1: \"0x0X\" is not a number"), std::string::npos);
    // A program file left behind by a failed run could be taken for a finished one by the next
    // build.
    EXPECT_FALSE(fs::exists(out));

    // A manifest with neither a container nor an image and output to write is a usage error, and
    // also ends with 1, so the message is what tells the two failures apart.
    EXPECT_EQ(RunResbuild("--manifest " + (dir.path() / "manifest.txt").string(), dir.path() / "err"), 1);
    EXPECT_NE(ReadText(dir.path() / "err").find("usage: resbuild"), std::string::npos);
}

}  // namespace
