// Interrupt 14h over the sink of COM1. Its line runs at whatever the host gives,
// so the parameter byte of function 0 is taken and has no effect.
#include "host/bios/bios.h"
#include "host/bios/devices.h"
#include "host/dos/machine.h"

namespace bios {
namespace {

constexpr std::uint16_t kTimeOut = 0x8000;
constexpr std::uint16_t kLineReady = 0x6000;  // transmitter empty
constexpr std::uint16_t kModemReady = 0x30;   // clear to send, data set ready

std::uint16_t SerialStatus(Condition condition) {
    return condition == Condition::ready ? kLineReady | kModemReady : kTimeOut;
}

}  // namespace

std::uint16_t SerialService(std::uint8_t function, std::uint16_t port, std::uint8_t byte) {
    dos::Machine& machine = dos::Current();
    machine.NoteDeviceCall();
    if (port != 0) return kTimeOut;
    Sink& line = CurrentDevices().Com1();
    switch (function) {
        case kSendSerial: {
            const Condition put = line.Put(byte);
            if (put == Condition::ready) machine.NoteByteSent();
            return put == Condition::ready ? kLineReady | byte : kTimeOut | byte;
        }
        case kInitialiseSerial:
        case kSerialStatus: return SerialStatus(line.Check());
        default: return kTimeOut;
    }
}

}  // namespace bios
