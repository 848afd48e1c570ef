#include "tests/support/run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/files.h"

namespace test {

TempDir::TempDir() {
    // "vm" and six characters: an 8.3 name, so that DOS paths into it need no
    // aliases, whatever else the temporary directory holds.
    std::string pattern = (std::filesystem::temp_directory_path() / "vmXXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so it needs a writable buffer.
    path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ec;
    // Removing the entries needs write and search permission on the directory, which a test may
    // have taken away. File system errors go into ec instead of being thrown from a destructor.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

namespace {

// No test reads the user's own settings file: this process, and every program a
// test starts from it, look for one in an empty folder of their own unless the
// test gives XDG_CONFIG_HOME itself.
struct OwnSettingsFolder {
    TempDir folder;
    OwnSettingsFolder() { setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1); }
} ownSettingsFolder;

}  // namespace

RunResult RunCommand(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     const std::filesystem::path& cwd) {
    TempDir io;
    const auto outPath = io.path() / "out", errPath = io.path() / "err";
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers that the
        // child inherited from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

RunResult RunVelumark(const RunOptions& options) {
    TempDir io;
    TempDir work;
    const auto script = io.path() / "input.txt";
    std::ofstream(script) << options.script;
    // Recovery copies go into the run's own folder, never the user's; a test that
    // looks at them gives a folder of its own.
    std::map<std::string, std::string> env{{"STYLINK_DISPLAY", "headless"},
                                           {"STYLINK_INPUT", script.string()},
                                           {"STYLINK_STRICT", "1"},
                                           {"STYLINK_STATE", (io.path() / "state").string()}};
    for (const auto& [name, value] : options.env) env[name] = value;
    std::vector<std::string> argv{options.binary.empty() ? VELUMARK_BINARY : options.binary.string()};
    argv.insert(argv.end(), options.args.begin(), options.args.end());
    return RunCommand(argv, env, options.cwd.empty() ? work.path() : options.cwd);
}

}  // namespace test
