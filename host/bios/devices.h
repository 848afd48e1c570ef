// The printer ports of the machine: LPT1 and COM1, each a sink. One set is
// installed at a time, like the Machine; without one, the BIOS services use a set
// made once from STYLINK_LPT1 and STYLINK_COM1. Tests install their own.
#pragma once

#include <memory>
#include <string_view>

#include "host/bios/sink.h"

namespace bios {

class Devices {
public:
    Devices(std::string_view lpt1, std::string_view com1);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

    Sink& Lpt1() { return *lpt1_; }
    Sink& Com1() { return *com1_; }

private:
    std::unique_ptr<Sink> lpt1_, com1_;
    Devices* previous_;
};

// The installed set, or the one from the environment.
Devices& CurrentDevices();

}  // namespace bios
