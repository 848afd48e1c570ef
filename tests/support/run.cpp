#include "tests/support/run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test {

namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TempDir::TempDir() {
    // "vm" and six characters: an 8.3 name, so that DOS paths into it need no
    // aliases, whatever else the temporary directory holds.
    std::string pattern = (std::filesystem::temp_directory_path() / "vmXXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

RunResult RunVelumark(const RunOptions& options) {
    TempDir io;
    TempDir work;
    const std::filesystem::path cwd = options.cwd.empty() ? work.path() : options.cwd;
    const auto script = io.path() / "input.txt";
    std::ofstream(script) << options.script;
    const auto outPath = io.path() / "out", errPath = io.path() / "err";

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        if (chdir(cwd.c_str()) != 0) _exit(127);
        setenv("STYLINK_DISPLAY", "headless", 1);
        setenv("STYLINK_INPUT", script.c_str(), 1);
        setenv("STYLINK_STRICT", "1", 1);
        for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
        const std::string binary = options.binary.empty() ? VELUMARK_BINARY : options.binary.string();
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const auto& a : options.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(outPath);
    r.err = Slurp(errPath);
    return r;
}

}  // namespace test
