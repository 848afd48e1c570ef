// One run of a printer command: the bytes go to its standard input through a
// pipe that is never written in a way that blocks; its standard error comes back
// through another pipe, is passed on to the program's own standard error as it
// arrives, and its first line is kept for the words of a fault box. Its end is
// awaited in short waits, never a blocking one, so that the program can look at
// its input in between.
#pragma once

#include <sys/types.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/bios/sink.h"
#include "host/result.h"

namespace bios {

class CommandRun {
public:
    // Runs argv[0] (looked up on PATH) with the given words, directly, no shell.
    // A command that cannot be started is an Error whose message is the words of
    // its fault.
    static Result<std::unique_ptr<CommandRun>> Start(const std::vector<std::string>& argv);
    // A command still running is asked to end and, if it does not, killed: a
    // job that was not finished must not print.
    ~CommandRun();
    CommandRun(const CommandRun&) = delete;
    CommandRun& operator=(const CommandRun&) = delete;

    // Writes what the pipe takes now of `bytes`; returns how many it took.
    std::size_t Write(std::span<const std::uint8_t> bytes);
    // The command's input ends: it gets the end of the file after what it has.
    void CloseInput();
    // Waits up to `ms` for the pipe to take more (with `forInput`), for the
    // command's standard error, or for its end, whichever comes first.
    void Wait(int ms, bool forInput);
    // False once the command has ended (it is reaped then).
    bool Running();
    // Once it has ended: the words of what went wrong, or "" when it took all
    // `sent` bytes and ended well (status 0, no signal). With `more` the job goes
    // on, so an end of any kind lost it.
    std::string Failure(std::size_t sent, bool more);

private:
    CommandRun(std::string name, pid_t child, int input, int inputReader, int errors);
    void PassOnErrors();

    std::string name_;  // the command's file name, for the fault's words
    pid_t child_;
    int input_;        // write end of the command's standard input
    int inputReader_;  // a read end kept here, so that bytes left unread can be counted
    int errors_;       // read end of the command's standard error; -1 once it ended
    std::string firstErrorLine_;
    bool firstLineDone_ = false;
    std::optional<int> status_;  // the wait status once reaped
};

}  // namespace bios
