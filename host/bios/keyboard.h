// The PC BIOS keyboard service as the program uses it: the shift state.
#pragma once

#include <cstdint>
#include <functional>

namespace bios {

// Interrupt 16h. Function 2 returns the shift flags (bit 0 right Shift, bit 1
// left Shift, 2 Ctrl, 3 Alt) of the installed keyboard; without one, and for
// other functions, 0.
inline constexpr std::uint8_t kShiftFlags = 2;
std::uint8_t KeyboardService(std::uint8_t function);

// The keyboard behind the service, installed for the object's lifetime like the
// Machine: the pen platform installs its display's.
class Keyboard {
public:
    explicit Keyboard(std::function<std::uint8_t()> shiftFlags);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

private:
    std::function<std::uint8_t()> shiftFlags_;
    Keyboard* previous_;
    friend std::uint8_t KeyboardService(std::uint8_t);
};

}  // namespace bios
