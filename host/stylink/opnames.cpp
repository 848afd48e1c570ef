/*
 * Builds the table from operation number to name at compile time; unlisted numbers keep an empty
 * name, and 256 entries cover every 8-bit index.
 */
#include <array>

#include "abi/operations.h"
#include "host/stylink/optable.h"

namespace stylink {

namespace {

constexpr std::array<std::string_view, 256> kNames = [] {
    std::array<std::string_view, 256> names{};
#define STYLINK_OPERATION_NAME(number, name, ...) names[number] = #name;
    STYLINK_OPERATIONS(STYLINK_OPERATION_NAME)
#undef STYLINK_OPERATION_NAME
    return names;
}();

}  // namespace

std::string_view OperationName(std::uint8_t number) { return kNames[number]; }

}  // namespace stylink
