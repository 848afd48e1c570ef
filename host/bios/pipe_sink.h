// "|command": the bytes go to the standard input of a command the user named.
// The command line is split into words at blanks and run directly, without a
// shell, so that nothing in it is interpreted beyond what the user wrote. The
// bytes are held (host/bios/held_output.h): a command that stops reading makes
// the printer busy, never the program hang.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <vector>

#include "host/bios/held_output.h"
#include "host/bios/sink.h"

namespace bios {

class PipeSink final : public Sink {
public:
    explicit PipeSink(std::string command) : command_(std::move(command)) {}
    // The command gets the rest of its input and the end of it, and 5 s to finish;
    // one still running then, or one that stopped reading, is ended, so that Exit
    // never waits for good.
    ~PipeSink() override;
    PipeSink(const PipeSink&) = delete;
    PipeSink& operator=(const PipeSink&) = delete;

    Condition Check() override;
    Condition Put(std::uint8_t byte) override;
    void Pause() override;
    // The command gets the end of its input, so that a spooler takes each print as
    // a job of its own as soon as it is done; the next byte starts the command
    // again. It is left to finish on its own and reaped later.
    void EndJob() override;

private:
    bool Start();
    void ReapFinished();
    std::string command_;
    std::optional<HeldOutput> out_;
    pid_t child_ = -1;
    bool failed_ = false;
    bool put_ = false;              // a byte was taken since the command started
    std::vector<pid_t> finishing_;  // commands that have all their input
};

}  // namespace bios
