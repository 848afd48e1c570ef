// Drawing controls: the platform's own buttons and choices, and the controls of
// code modules, which draw themselves.
#pragma once

#include <cstdint>

#include "host/stylink/windows/state.h"

namespace stylink {

struct Platform;

inline constexpr std::uint16_t kMessageDraw = 0;    // draw the whole control
inline constexpr std::uint16_t kMessageUpdate = 1;  // draw again after a change of value
inline constexpr std::uint16_t kMessageEvent = 3;   // handle the event record

// Draws control `c` of `w`: a module control gets `message` with the window as
// the current port; the platform's own are drawn whole for either message.
void DrawControlPart(Platform& platform, FormWindow& w, Control& c, std::uint16_t message);
// A control whose record's state byte is 0xFF is hidden: the platform neither
// draws its own such controls nor hands them the pen (a module decides for its).
bool ControlHidden(const Control& c);
// Hands `event` to the module of `c` with message 3; true when it was handled.
bool ModuleEvent(Platform& platform, FormWindow& w, Control& c, std::uint8_t* event, std::uint16_t* error);
// Inverts what a pressed button shows, so that doing it twice restores it.
void InvertPressed(Platform& platform, FormWindow& w, const Control& c);

}  // namespace stylink
