// "|command": the bytes go to the standard input of a command the user named.
// The command line is split into words at blanks and run directly, without a
// shell, so that nothing in it is interpreted beyond what the user wrote.
#pragma once

#include <string>
#include <sys/types.h>

#include "host/bios/sink.h"

namespace bios {

class PipeSink final : public Sink {
public:
    explicit PipeSink(std::string command) : command_(std::move(command)) {}
    ~PipeSink() override;
    PipeSink(const PipeSink&) = delete;
    PipeSink& operator=(const PipeSink&) = delete;

    Condition Check() override;
    Condition Put(std::uint8_t byte) override;

private:
    bool Start();
    std::string command_;
    int fd_ = -1;
    pid_t child_ = -1;
    bool failed_ = false;
};

}  // namespace bios
