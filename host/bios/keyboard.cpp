/*
 * Answers the shift-state call through the callback of the keyboard installed last; destroying a
 * keyboard restores the one before it, so lifetimes must nest.
 */
#include "host/bios/keyboard.h"

#include <utility>

namespace bios {
namespace {
Keyboard* installed = nullptr;
}  // namespace

Keyboard::Keyboard(std::function<std::uint8_t()> shiftFlags)
    : shiftFlags_(std::move(shiftFlags)), previous_(installed) {
    installed = this;
}

Keyboard::~Keyboard() { installed = previous_; }

std::uint8_t KeyboardService(std::uint8_t function) {
    if (function != kShiftFlags || installed == nullptr) return 0;
    return installed->shiftFlags_();
}

}  // namespace bios
