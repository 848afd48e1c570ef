// Runs the real velumark executable as a user would, headless, and collects what
// it printed and its exit status.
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
    std::string script;                         // input script text (written to a file)
    std::vector<std::string> args;              // command-line arguments
    std::map<std::string, std::string> env;     // extra environment (overrides)
    std::filesystem::path cwd;                  // working directory; empty = a fresh temporary one
    std::filesystem::path binary;               // the program file; empty = the built velumark
};

RunResult RunVelumark(const RunOptions& options);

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
