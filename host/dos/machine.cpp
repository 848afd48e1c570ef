/*
 * Keeps the installed Machine, restoring the previous one on destruction, and looks up far
 * callbacks by id.
 */
#include "host/dos/machine.h"

namespace dos {

namespace {
Machine* installed = nullptr;
}

Machine::Machine() : previous_(installed) { installed = this; }

Machine::~Machine() { installed = previous_; }

std::uint16_t Machine::RegisterCallback(FarCallback callback) {
    const std::uint16_t id = nextCallback_++;
    callbacks_.emplace(id, std::move(callback));
    return id;
}

// The pointer survives later registrations, but not the unregistering of its own id.
const FarCallback* Machine::Callback(std::uint16_t id) const {
    auto it = callbacks_.find(id);
    return it == callbacks_.end() ? nullptr : &it->second;
}

Machine& Current() { return *installed; }

}  // namespace dos
