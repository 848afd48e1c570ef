// Interrupt 17h over the sink of LPT1.
#include "host/bios/bios.h"
#include "host/bios/devices.h"
#include "host/dos/machine.h"

namespace bios {
namespace {

// The bits add up as 0x80 not busy, 0x20 out of paper, 0x10 selected, 0x08 I/O error and 0x01
// time-out; so no paper is 0x20 + 0x10 + 0x08 = 0x38.
std::uint8_t ParallelStatus(Condition condition) {
    switch (condition) {
        case Condition::ready: return 0x90;
        case Condition::outOfPaper: return 0x38;
        case Condition::offLine: return 0x08;
        case Condition::timeOut: return 0x19;
        case Condition::failed: break;
    }
    return 0x18;  // selected with an I/O error: nothing takes the bytes
}

}  // namespace

std::uint8_t PrinterService(std::uint8_t function, std::uint16_t port, std::uint8_t byte) {
    dos::Machine& machine = dos::Current();
    machine.NoteDeviceCall();
    if (port != 0) return ParallelStatus(Condition::failed);
    Sink& printer = CurrentDevices().Lpt1();
    switch (function) {
        case kPrintByte: {
            const Condition put = printer.Put(byte);
            // A refused byte is not noted, since the program has to offer it again.
            if (put == Condition::ready) machine.NoteByteSent();
            return ParallelStatus(put);
        }
        // Initialising just reads the status: bytes already held for the printer stay in place.
        case kInitialisePrinter:
        case kPrinterStatus: return ParallelStatus(printer.Check());
        default: return 0;
    }
}

}  // namespace bios
