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

// By id within a window: the first part with that id, or nullptr.
Control* ControlById(FormWindow& window, std::uint16_t id);
Field* FieldById(FormWindow& window, std::uint16_t id);
List* ListById(FormWindow& window, std::uint16_t id);

// By the record address the program holds (GetControlRecord and its kin); empty
// for an address that is no part's record.
PartOf<Control> ControlOfRecord(Platform& platform, const void* record);
PartOf<Field> FieldOfRecord(Platform& platform, const void* record);
PartOf<List> ListOfRecord(Platform& platform, const void* record);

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
