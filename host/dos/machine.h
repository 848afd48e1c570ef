// The DOS machine the program runs on: far memory, the interrupt vector table and
// the far-call registry. One machine is installed at a time; the free functions of
// host/dos act on it, the way DOS services act on the one machine they run on.
// Tests build a fresh Machine per case, which installs itself for its lifetime.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "host/dos/arena.h"

namespace dos {

// A far address as the interrupt vector table stores it: segment:offset.
struct FarAddress {
    Segment segment = 0;
    std::uint16_t offset = 0;
    friend bool operator==(const FarAddress&, const FarAddress&) = default;
};

// A far call: slot 0 onwards are the caller's arguments widened to 64 bits
// (pointers as host addresses); the result is 32 bits or a pointer.
using FarCallback = std::function<std::uint64_t(std::span<const std::uint64_t>)>;

class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Arena& Memory() { return arena_; }
    std::array<FarAddress, 256>& Vectors() { return vectors_; }

    // Registers `callback` under a fresh id; the id is what a stub in far memory
    // names so that CallFar can find the host code behind a far address.
    std::uint16_t RegisterCallback(FarCallback callback);
    const FarCallback* Callback(std::uint16_t id) const;
    // A callback whose code goes away (a module being released) must go first.
    void UnregisterCallback(std::uint16_t id);

    // Counts calls of the BIOS device services (printer, serial). The platform idles
    // between null events only while this stands still, so a program that polls
    // events between printer bytes never waits.
    std::uint64_t DeviceCalls() const { return deviceCalls_; }
    void NoteDeviceCall() { ++deviceCalls_; }
    // Counts the bytes the device services delivered, so that a script can act
    // part-way through a job.
    std::uint64_t BytesSent() const { return bytesSent_; }
    void NoteByteSent() { ++bytesSent_; }

private:
    Arena arena_;
    std::array<FarAddress, 256> vectors_{};
    // By id less 1: every far call looks its callback up, so the lookup is an
    // index; ids are never reused, and one unregistered is left null. Each is
    // held apart, so that a callback registering another (a module loaded by a
    // platform call) never moves the one running.
    std::vector<std::unique_ptr<FarCallback>> callbacks_;
    std::uint64_t deviceCalls_ = 0;
    std::uint64_t bytesSent_ = 0;
    Machine* previous_;
};

// The installed machine. Only valid while a Machine object lives.
Machine& Current();

}  // namespace dos
