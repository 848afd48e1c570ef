// Runs the real velumark executable as a user would, headless, or another
// command, and collects what it printed and its exit status.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace test {

struct RunResult {
    int status = -1;  // exit status, or -1 when killed by a signal
    std::string out;
    std::string err;
};

struct RunOptions {
    std::string script;                      // input script text (written to a file)
    std::vector<std::string> args;           // command-line arguments
    std::map<std::string, std::string> env;  // extra environment (overrides)
    std::filesystem::path cwd;               // working directory; empty = a fresh temporary one
    std::filesystem::path binary;            // the program file; empty = the built velumark
};

RunResult RunVelumark(const RunOptions& options);

// Runs a command (looked up on PATH) with extra environment, in `cwd` (empty: the
// test's own), and collects what it printed and its exit status.
RunResult RunCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {},
                     const std::filesystem::path& cwd = {});

// A fresh temporary directory, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test
