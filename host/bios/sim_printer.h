// A printer for tests: "sim:FILE[,FAULT@COUNT[/READS][:print]]...". It appends
// what it receives to FILE. Each FAULT (paper, offline, timeout) strikes once
// COUNT bytes have arrived (with ":print", only when the next byte is offered, so
// that the status read before it still finds the printer ready): from then on
// every status read and every byte offered finds the fault, and the byte is
// refused, until READS such calls have seen it (without READS it lasts for good).
// So every fault box can be reached, and a file that ends up equal to the stream
// sent shows that no byte was lost or doubled.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/bios/file_sink.h"

namespace bios {

struct SimFault {
    Condition condition = Condition::failed;
    std::uint64_t atByte = 0;
    std::uint64_t reads = 0;  // 0: never recovers
    bool onPrint = false;     // strikes first when a byte is offered
};

class SimPrinter final : public Sink {
public:
    // Null when `options` (what follows "sim:") does not parse.
    static std::unique_ptr<SimPrinter> Parse(std::string_view options);

    Condition Check() override;
    Condition Put(std::uint8_t byte) override;
    void Pause() override { record_.Pause(); }
    JobEnd Finish(int waitMs) override { return record_.Finish(waitMs); }

private:
    SimPrinter(std::string file, std::vector<SimFault> faults);
    Condition Fault(bool printing);
    FileSink record_;
    std::vector<SimFault> faults_;
    std::uint64_t received_ = 0;
    std::uint64_t seen_ = 0;  // calls that found the current fault
};

}  // namespace bios
