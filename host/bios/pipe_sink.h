// "|command": the bytes go to the standard input of a command the user named.
// Its words follow the shell's rules of quoting and expansion, but no shell runs
// and no command substitution is done, so that nothing in it is interpreted
// beyond what the user wrote.
//
// The command is the printer of one job: it starts with the job's first byte and
// has printed the job once it has read all of it and ended with status 0. One
// that fails (ends otherwise, or before reading it all, or cannot start) has
// lost the job: the port reports a fault, in words naming the command and the
// first line of its standard error, and when the program goes on after the
// fault box a new run of the command gets the whole job again. The job's bytes
// are kept until it is printed or cut off, for that. While the command takes
// nothing, the bytes not yet taken fill the port and the printer is busy, never
// the program stuck.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/bios/command_run.h"
#include "host/bios/sink.h"

namespace bios {

class PipeSink final : public Sink {
public:
    explicit PipeSink(std::string_view command);

    Condition Check() override;
    Condition Put(std::uint8_t byte) override;
    void Pause() override;
    JobEnd Finish(int waitMs) override;
    void CutOff() override;
    std::string_view FaultWords() const override { return words_; }

    // Bytes the command may leave untaken before the printer is busy.
    static constexpr std::size_t kCapacity = 4096;

private:
    enum class State { idle, running, lost, told };
    // Starts the command where a job begins or begins again; false while the
    // job stands lost.
    bool Running();
    // Writes what the command takes now; a command that has ended loses the job.
    void Push();
    void Lose(std::string words);

    std::vector<std::string> argv_;
    std::string refusal_;  // why the command cannot be run at all, if it cannot
    std::vector<std::uint8_t> job_;
    std::size_t sent_ = 0;  // bytes of the job the current run has been given
    std::unique_ptr<CommandRun> run_;
    State state_ = State::idle;
    std::string words_;
};

}  // namespace bios
