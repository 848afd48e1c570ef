#include "host/bios/devices.h"

#include "host/bios/bios.h"
#include "host/settings.h"

namespace bios {
namespace {

Devices* installed = nullptr;

std::string Setting(std::string_view name) { return host::settings::Get(name).value_or(""); }

}  // namespace

Devices::Devices(std::string_view lpt1, std::string_view com1)
    : lpt1_(OpenSink(lpt1)), com1_(OpenSink(com1)), previous_(installed) {
    installed = this;
}

Devices::~Devices() { installed = previous_; }

void PausePorts() {
    Devices& devices = CurrentDevices();
    devices.Lpt1().Pause();
    devices.Com1().Pause();
}

void EndPortJobs() {
    Devices& devices = CurrentDevices();
    devices.Lpt1().EndJob();
    devices.Com1().EndJob();
}

Devices& CurrentDevices() {
    if (installed != nullptr) return *installed;
    // Made on first use; it installs itself, under any set a test makes later.
    static Devices fromEnvironment(Setting("STYLINK_LPT1"), Setting("STYLINK_COM1"));
    return fromEnvironment;
}

}  // namespace bios
