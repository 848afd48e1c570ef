// Printing: the printer port with its fault boxes and cancelling, the print job
// and the two printer drivers (Epson 8-pin bit image, HP LaserJet raster).
#pragma once

#include "src/platform/types.h"

// The user cancelled printing: Esc, the CANCEL button of the "Printing..." box,
// or "Cancel" in a fault box.
inline constexpr u16 kErrPrintCancelled = 8000;
inline constexpr u8 kParallelPort = 0, kSerialPort = 1;
// The texts of the printer's string set, by index: the faults, then the buttons
// of a fault box.
inline constexpr u16 kOutOfPaper = 1, kNotSelected = 2, kTimeout = 3, kNotConnected = 4, kNotReady = 5;
inline constexpr u16 kContinueText = 6, kCancelText = 7;

// Takes the raster (rows of bytesPerRow bytes, leftmost pixel in bit 7, 1 = a
// dot) to the printer; returns the first error code of the stream.
using PrinterDriver = u16 (*)(const u8* raster, u16 bytesPerRow, u16 rows);
u16 EpsonDriver(const u8* raster, u16 bytesPerRow, u16 rows);
u16 LaserDriver(const u8* raster, u16 bytesPerRow, u16 rows);

struct PrinterState {
    u16 initialised = 0;
    void* messages = nullptr;  // string set kPrinterMessages: fault texts 1-5, buttons 6-7
    u16 progressForm = 0;      // the "Printing..." box, form kPrintingForm
    u8 portKind = kParallelPort;
    u8 portNumber = 0;
    u8 serialParams = 0;
    // The printer table.
    const char* printerNames = "EPSON|HP LASER";
    u16 printerCount = 2;
    PrinterDriver drivers[2] = {EpsonDriver, LaserDriver};
    u8 current = 0;
    PrinterDriver driver = EpsonDriver;  // until start-up chooses
    u16 savedPort = 0;
    u16 savedBits = 0;
};
extern PrinterState printer;

// The one-time set-up: the texts, the form and the port. Returns the error code
// of the loads on the first call, 0 on every later one.
u16 InitPrinting();
u16 ConfigurePort(u8 kind, u8 number, u8 params);
// Sends count bytes, one at a time, looking at the events before each: 0 when all
// went out, 8000 when the user cancelled, or a platform error. A byte that meets a
// printer fault is sent again until it goes out or the user cancels.
u16 SendBytes(const u8* bytes, u16 count);
// The fault box for text `index` (or for the words the port has for its fault):
// 0 for "Continue", 8000 for "Cancel".
u16 AskPrinterFault(u16 index);
// One look at the user's input between two steps of the job: 8000 for Esc or
// the CANCEL button of the "Printing..." box, a platform error, or 0 once any
// other event has had its default handling.
u16 LookForCancel();
// Ends the job once its last byte is sent: a printer that takes a job whole (a
// command the port pipes it to) has it only when it has read all of it and
// ended well. Waits for that, looking at the input as SendBytes does; a lost
// job is a printer fault (Continue sends the whole job again) and a printer
// still at it after 10 s is one not ready (Continue waits on). 0, 8000, or a
// platform error.
u16 FinishJob();

// Chooses printer `index` of the table (0 Epson, 1 LaserJet); always 0.
inline constexpr u16 kEpsonPrinter = 0, kLaserPrinter = 1;
u16 SelectPrinter(u16 index);
// The table's entry for the printer on the chosen port: the LaserJet, unless the
// port says its printer speaks Epson's commands. Call after InitPrinting.
u16 PrinterOnPort();
// Prints the picture of `port` (a bitmap port or a window) on the chosen printer.
void PrintPort(u16 port, u16* error);
u16 OpenProgressForm();
u16 CloseProgressForm();
