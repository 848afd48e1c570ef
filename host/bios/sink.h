// Where the bytes of a printer port go: a file or device, a pipe command, or a
// simulated printer. The BIOS services turn a sink's condition into the status
// bits of their own port (parallel or serial).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace bios {

enum class Condition { ready, outOfPaper, offLine, timeOut, failed };

class Sink {
public:
    virtual ~Sink() = default;
    // The printer's condition as a status read finds it.
    virtual Condition Check() = 0;
    // Takes one byte; a sink that is not ready refuses it and says why.
    virtual Condition Put(std::uint8_t byte) = 0;
    // The program paused: bytes held back go to the printer, as far as it takes them.
    virtual void Pause() {}
    // The program rests with no device work under way, so the bytes sent so far
    // are a whole job: a sink that hands jobs on (a spooler command) hands it on.
    virtual void EndJob() {}
};

// The sink that `setting` names: "" none (every call finds it failed), "sim:FILE,..."
// a simulated printer, "|command" a pipe, anything else a file or device that
// receives the bytes appended. Never null.
std::unique_ptr<Sink> OpenSink(std::string_view setting);

}  // namespace bios
