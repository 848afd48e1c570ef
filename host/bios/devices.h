// The printer ports of the machine: LPT1 and COM1, each a sink, and what their
// printers speak. One set is installed at a time, like the Machine; without one,
// the BIOS services use a set made once from the settings STYLINK_LPT1,
// STYLINK_COM1 and STYLINK_PRINTER. Tests install their own.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "host/bios/bios.h"
#include "host/bios/sink.h"

namespace bios {

class Devices {
public:
    Devices(std::string_view lpt1, std::string_view com1, CommandSet printers = CommandSet::pcl);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    Sink& Lpt1() { return *lpt1_.sink; }
    Sink& Com1() { return *com1_.sink; }
    CommandSet Printers() const { return printers_; }
    // The end of the job on LPT1 (serial false) or COM1, with the clock that
    // finds a printer stuck.
    JobEnd EndJob(bool serial);

private:
    struct Port {
        std::unique_ptr<Sink> sink;
        std::optional<std::chrono::steady_clock::time_point> endingSince;
    };
    Port lpt1_, com1_;
    CommandSet printers_;
    Devices* previous_;
};

// The installed set, or the one from the environment.
Devices& CurrentDevices();

}  // namespace bios
