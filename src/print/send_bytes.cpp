// The byte sender: one byte at a time to the BIOS, the user's cancel looked for
// before each, every printer fault turned into a box.
#include "abi/commands.h"
#include "abi/keys.h"
#include "host/bios/bios.h"
#include "src/platform/events.h"
#include "src/platform/resources.h"
#include "src/platform/windows.h"
#include "src/print/print.h"

namespace {

constexpr u8 kStatusMask = 0x39, kStatusReady = 0x10;
constexpr u16 kSerialTimeOut = 0x8000, kSerialPresent = 0x30;

u16 ParallelFaultText(u8 status) {
    if (!(status & 0x08)) return kNotConnected;
    if (!(status & 0x10)) return kNotSelected;
    if (status & 0x20) return kOutOfPaper;
    if (status & 0x01) return kTimeout;
    return kNotConnected;
}

// Tries the byte once; *sent says whether it went out. If not, returns the text
// of the fault that kept it, or 0 for a serial line that is slow but present,
// which is tried again without a box.
u16 SendOne(u8 byte, bool* sent) {
    const u8 port = printer.portNumber;
    if (printer.portKind == kSerialPort) {
        if (!(bios::SerialService(bios::kSendSerial, port, byte) & kSerialTimeOut)) {
            *sent = true;
            return 0;
        }
        *sent = false;
        return (bios::SerialService(bios::kSerialStatus, port, 0) & kSerialPresent) ? 0 : kNotReady;
    }
    u8 status = bios::PrinterService(bios::kPrinterStatus, port, 0);
    if ((status & kStatusMask) == kStatusReady) status = bios::PrinterService(bios::kPrintByte, port, byte);
    *sent = (status & kStatusMask) == kStatusReady;
    return *sent ? 0 : ParallelFaultText(status);
}

}  // namespace

u16 LookForCancel() {
    u16 error = 0;
    u8 event[kEventRecordSize];
    GetEvent(event, &error);
    if (error != 0) return error;
    const u16 type = EventTypeOf(event);
    if ((type == kKeyEvent && EventKey(event) == kKeyEsc) || type == kControlActivated) return kErrPrintCancelled;
    // Closing the window cancels the job as Esc does; its Exit goes back into the
    // queue, where the main loop finds it once the job is over and asks what Exit
    // asks. Nothing looks for a cancel after a cancel, so it is not taken again.
    if (type == kMenuCommandEvent && MenuCommandOf(event) == kExitCommand) {
        PostEvent(event, &error);
        return kErrPrintCancelled;
    }
    DefaultEvent(event, &error);
    return error;
}

u16 SendBytes(const u8* bytes, u16 count) {
    u16 error = 0;
    while (count != 0 && error == 0) {
        error = LookForCancel();
        if (error != 0) break;
        bool sent = false;
        const u16 fault = SendOne(*bytes, &sent);
        if (!sent && fault == 0) continue;  // a serial line still present: try again
        if (!sent) {
            error = AskPrinterFault(fault);
            if (error == 0) continue;
        }
        ++bytes;
        --count;
    }
    return error;
}

u16 AskPrinterFault(u16 index) {
    u16 error = 0;
    u16 textLength = 0, continueLength = 0, cancelLength = 0;
    // Without its texts (the set-up failed and the user went on) the box still
    // offers the choice, in the words the texts would have had.
    const char* text = "Printer fault";
    const char* continueText = "Continue";
    const char* cancelText = "Cancel";
    if (printer.messages != nullptr) {
        continueText = GetString(printer.messages, kContinueText, &continueLength, &error);
        if (error == 0) cancelText = GetString(printer.messages, kCancelText, &cancelLength, &error);
        if (error == 0) text = GetString(printer.messages, index, &textLength, &error);
        if (error != 0) return error;
    } else {
        textLength = 13;
        continueLength = 8;
        cancelLength = 6;
    }
    // A port that knows more of its fault than a status byte tells (a command that
    // failed, a device the user may not write to) says it in its own words.
    const std::string_view words =
        bios::PrinterFaultWords(static_cast<bios::PortKind>(printer.portKind), printer.portNumber);
    if (!words.empty()) {
        text = words.data();
        textLength = static_cast<u16>(words.size());
    }
    const u16 button =
        MessageBox(nullptr, text, static_cast<i16>(textLength), continueText, static_cast<i16>(continueLength),
                   cancelText, static_cast<i16>(cancelLength), nullptr, &error);
    if (error != 0) return error;
    return button == 1 ? 0 : kErrPrintCancelled;
}
