/*
 * Keeps installed machines as a chain: each constructor saves the machine before it and the
 * destructor puts that one back, so nested machines must end in reverse order.
 */
#include "host/dos/machine.h"

namespace dos {

namespace {
Machine* installed = nullptr;
}

Machine::Machine() : previous_(installed) { installed = this; }

Machine::~Machine() { installed = previous_; }

std::uint16_t Machine::RegisterCallback(FarCallback callback) {
    callbacks_.push_back(std::make_unique<FarCallback>(std::move(callback)));
    // The size after the push: the first id is 1.
    return static_cast<std::uint16_t>(callbacks_.size());
}

void Machine::UnregisterCallback(std::uint16_t id) {
    if (id >= 1 && id <= callbacks_.size()) callbacks_[id - 1].reset();
}

const FarCallback* Machine::Callback(std::uint16_t id) const {
    return id >= 1 && id <= callbacks_.size() ? callbacks_[id - 1].get() : nullptr;
}

Machine& Current() { return *installed; }

}  // namespace dos
