// Where the bytes of a printer port go: a file or device, a pipe command, or a
// simulated printer. The BIOS services turn a sink's condition into the status
// bits of their own port (parallel or serial).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace bios {

enum class Condition { ready, outOfPaper, offLine, timeOut, failed };

// How the end of a job stands: the printer has all of it; it is still taking it
// (or, for a command, still running); it lost the job; or it has been at it too
// long (the port's service says so, never a sink).
// The longest fault text a box shows: the program's text buffers are 80 bytes.
inline constexpr std::size_t kFaultWordsMax = 80;

enum class JobEnd : std::uint8_t { printed, printing, lost, stuck };

class Sink {
public:
    virtual ~Sink() = default;
    // The printer's condition as a status read finds it.
    virtual Condition Check() = 0;
    // Takes one byte; a sink that is not ready refuses it and says why.
    virtual Condition Put(std::uint8_t byte) = 0;
    // The program paused (it waits for input, or a fault box is up): bytes held
    // back go to the printer, as far as it takes them.
    virtual void Pause() {}
    // The program has sent its job's last byte: how the job stands, after
    // waiting up to `waitMs` for the printer while it is still at it. Asked again
    // after a job was lost and its fault box shown, a printer that lost all of
    // the job (a command) gets all of it again; one that keeps what it got (a
    // file) gets the rest.
    virtual JobEnd Finish(int /*waitMs*/) {
        Pause();
        return JobEnd::printed;
    }
    // The program went back to rest in the middle of a job (the user cancelled
    // it): a printer that takes jobs whole is stopped, so that the part sent is
    // not printed, and the job is forgotten.
    virtual void CutOff() {}
    // Words of the printer's own for its current fault, within a box's 80 bytes
    // ("" when the port's own fault texts say it all).
    virtual std::string_view FaultWords() const { return {}; }
};

// The sink that `setting` names: "" none (every call finds it failed), "sim:FILE,..."
// a simulated printer, "|command" a pipe, anything else a file or device that
// receives the bytes appended. Never null.
std::unique_ptr<Sink> OpenSink(std::string_view setting);

}  // namespace bios
