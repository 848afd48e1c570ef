/*
 * Keeps the printer sets in a chain: making one puts it in front, and destroying it brings back
 * the one before. The port functions look up the front set when called and pass the work to its
 * LPT1 or COM1 sink. EndJob adds to the sink's answer how long the job has been ending.
 */
#include "host/bios/devices.h"

#include "host/bios/bios.h"
#include "host/dos/machine.h"
#include "host/settings.h"

namespace bios {
namespace {

Devices* installed = nullptr;

std::string Setting(std::string_view name) { return host::settings::Get(name).value_or(""); }

}  // namespace

Devices::Devices(std::string_view lpt1, std::string_view com1, CommandSet printers)
    : lpt1_{OpenSink(lpt1), {}}, com1_{OpenSink(com1), {}}, printers_(printers), previous_(installed) {
    installed = this;
}

// Sets must be destroyed in the reverse order of their making; otherwise this puts back a set that
// is already gone.
Devices::~Devices() { installed = previous_; }

// The clock starts at the first call whose Finish answers printing and runs on across calls, so
// the caller has to keep asking for stuck to be reached. Any other answer clears it, as does stuck
// itself, and the next wait is timed from zero.
JobEnd Devices::EndJob(bool serial) {
    Port& port = serial ? com1_ : lpt1_;
    const JobEnd end = port.sink->Finish(kJobWaitMs);
    const auto now = std::chrono::steady_clock::now();
    if (end != JobEnd::printing) {
        port.endingSince.reset();
        return end;
    }
    if (!port.endingSince) port.endingSince = now;
    if (now - *port.endingSince < std::chrono::milliseconds(kStuckAfterMs)) return JobEnd::printing;
    port.endingSince.reset();
    return JobEnd::stuck;
}

void PausePorts() {
    Devices& devices = CurrentDevices();
    devices.Lpt1().Pause();
    devices.Com1().Pause();
}

void CutOffPortJobs() {
    Devices& devices = CurrentDevices();
    devices.Lpt1().CutOff();
    devices.Com1().CutOff();
}

JobEnd EndPrinterJob(PortKind kind, std::uint16_t port) {
    dos::Current().NoteDeviceCall();
    if (port != 0) return JobEnd::lost;
    return CurrentDevices().EndJob(kind == PortKind::serial);
}

CommandSet PrinterCommandSet(PortKind, std::uint16_t) { return CurrentDevices().Printers(); }

std::string_view PrinterFaultWords(PortKind kind, std::uint16_t port) {
    if (port != 0) return {};
    Devices& devices = CurrentDevices();
    return (kind == PortKind::serial ? devices.Com1() : devices.Lpt1()).FaultWords();
}

Devices& CurrentDevices() {
    if (installed != nullptr) return *installed;
    // Made on first use; it installs itself, under any set a test makes later.
    // A value other than these two is refused at start.
    static Devices fromEnvironment(Setting("STYLINK_LPT1"), Setting("STYLINK_COM1"),
                                   Setting("STYLINK_PRINTER") == "epson" ? CommandSet::escp : CommandSet::pcl);
    return fromEnvironment;
}

}  // namespace bios
