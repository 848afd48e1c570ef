// The parts of open windows (controls, fields, lists) found by id, by handle and
// by the address of their records, and the registration of their operations.
#pragma once

#include <cstdint>

#include "host/stylink/windows/state.h"

namespace stylink {

class OpTable;
struct Platform;

template <class Part>
struct PartOf {
    FormWindow* window = nullptr;
    Part* part = nullptr;
    explicit operator bool() const { return part != nullptr; }
};

// By id within a window: the first control with that id, or nullptr.
Control* ControlById(FormWindow& window, std::uint16_t id);

// By the record address the program holds (GetControlRecord and its kin); empty
// for an address that is no part's record.
PartOf<Control> ControlOfRecord(Platform& platform, const void* record);
PartOf<Field> FieldOfRecord(Platform& platform, const void* record);
PartOf<List> ListOfRecord(Platform& platform, const void* record);

// The operations that find a part (Control, Field or List): the handle of the
// part `id` of `window`, 0 when there is none; the record of the part whose
// handle is `handle` in `window`, null for a handle that is no such part of it.
template <class Part>
std::uint16_t PartHandle(Platform& platform, std::uint16_t window, std::uint16_t id);
template <class Part>
std::uint8_t* PartRecord(Platform& platform, std::uint16_t window, std::uint16_t handle);

void RegisterControlOps(OpTable& table);
void RegisterFieldOps(OpTable& table);
void RegisterListOps(OpTable& table);
void RegisterDefaultEvent(OpTable& table);

inline void RegisterPartOps(OpTable& table) {
    RegisterControlOps(table);
    RegisterFieldOps(table);
    RegisterListOps(table);
    RegisterDefaultEvent(table);
}

}  // namespace stylink
