// The PC BIOS services the program calls for its printer, as interrupt 17h and
// 14h give them: function, port number and byte in; the status the interrupt
// returns out. Port 0 is LPT1 or COM1 (host/bios/devices.h); there are no others.
// Every call counts as device activity (dos::Machine::NoteDeviceCall), so the
// platform never idles between the bytes of a print job, and every byte a port
// takes is counted (dos::Machine::NoteByteSent).
#pragma once

#include <cstdint>
#include <string_view>

#include "host/bios/sink.h"

namespace bios {

// Interrupt 17h. Functions: 0 print the byte, 1 initialise, 2 read status. The
// status byte: bit 0 time-out, 3 I/O error, 4 selected, 5 out of paper,
// 6 acknowledge, 7 not busy; 0x90 is a printer ready for the next byte.
inline constexpr std::uint8_t kPrintByte = 0, kInitialisePrinter = 1, kPrinterStatus = 2;
std::uint8_t PrinterService(std::uint8_t function, std::uint16_t port, std::uint8_t byte);

// Interrupt 14h. Functions: 0 initialise with the parameter byte, 1 send the byte,
// 3 read status. The result: line status in the high byte (bit 7 time-out),
// modem status in the low byte (bit 4 clear to send, bit 5 data set ready); for
// function 1 the low byte is the byte sent.
inline constexpr std::uint8_t kInitialiseSerial = 0, kSendSerial = 1, kSerialStatus = 3;
std::uint16_t SerialService(std::uint8_t function, std::uint16_t port, std::uint8_t byte);

// The program has paused its device work (it waits for input): the ports write
// out the bytes they hold, as far as their printers take them now.
void PausePorts();

// The program rests in its event loop, not in the middle of device work (a print
// job's fault box also pauses, but its job goes on): a job it did not end was cut
// off (the user cancelled it), and a printer that takes jobs whole drops it.
void CutOffPortJobs();

// Not services of the PC BIOS but this machine's own, for printers that take a
// job whole (a command the bytes are piped to) and for the reasons of a fault.
// Both ports, by the kind the program calls them by (0 parallel, 1 serial).
enum class PortKind : std::uint8_t { parallel = 0, serial = 1 };
// The program has sent its job's last byte to the port: how the job stands. Each
// call waits a few milliseconds at most while the printer is still at it, so the
// program can look at its input in between; a printer still at it after
// kStuckAfterMs (from the job's end, or from the last answer of stuck) is stuck.
inline constexpr int kJobWaitMs = 10, kStuckAfterMs = 10'000;
JobEnd EndPrinterJob(PortKind kind, std::uint16_t port);
// What the printer on a port speaks, as a printer's device ID tells its command
// set: here what the machine's printer setting says (STYLINK_PRINTER, laserjet
// or epson), the same for both ports.
enum class CommandSet : std::uint8_t { pcl, escp };
CommandSet PrinterCommandSet(PortKind kind, std::uint16_t port);
// The printer's own words for its current fault (at most kFaultWordsMax bytes),
// "" when the port's own fault texts say it all.
std::string_view PrinterFaultWords(PortKind kind, std::uint16_t port);

}  // namespace bios
