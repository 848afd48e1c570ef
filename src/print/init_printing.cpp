// The printer's one-time set-up and the choice of port.
#include "host/bios/bios.h"
#include "src/platform/resources.h"
#include "src/platform/start.h"
#include "src/platform/windows.h"
#include "src/print/print.h"
#include "src/resources/resource_ids.h"

// Holds the state the print code shares and settles where a job goes. InitPrinting picks a port
// from the device type and ConfigurePort records it for the byte sender. SelectPrinter sets the
// driver that PrintPort runs.
PrinterState printer;

namespace {

constexpr u16 kPrinterOnSerialPort = 0x18;
constexpr u8 kSerialParams = 0xE3;  // 9600 baud, no parity, 1 stop bit, 8 data bits

}  // namespace

u16 InitPrinting() {
    if (printer.initialised) return 0;
    // Set before the work, because ConfigurePort below calls back here and would recurse without
    // end. A failed load is therefore not retried.
    printer.initialised = 1;
    u16 error = 0;
    u16 unused;
    printer.messages = LoadResource(kPrinterMessages, &unused, &error);
    if (error == 0) printer.progressForm = OpenForm(kPrintingForm, &error);
    const u8 kind = GetDeviceType() == kPrinterOnSerialPort ? kSerialPort : kParallelPort;
    ConfigurePort(kind, 0, kSerialParams);
    return error;
}

u16 ConfigurePort(u8 kind, u8 number, u8 params) {
    // If this is the first set-up, it configures the device's own port, which the arguments then
    // replace.
    const u16 error = InitPrinting();
    printer.portKind = kind;
    printer.portNumber = number;
    printer.serialParams = params;
    if (kind == kSerialPort) bios::SerialService(bios::kInitialiseSerial, number, params);
    return error;
}

u16 PrinterOnPort() {
    const auto kind = static_cast<bios::PortKind>(printer.portKind);
    return bios::PrinterCommandSet(kind, printer.portNumber) == bios::CommandSet::escp ? kEpsonPrinter : kLaserPrinter;
}

u16 SelectPrinter(u16 index) {
    // With a table of two, index 2 changes nothing and the result is still 0.
    if (index < printer.printerCount) {
        printer.current = static_cast<u8>(index);
        printer.driver = printer.drivers[index];
    }
    return 0;
}
