// Compiled, never run, by the tests: FIELD_OFFSET places a two-byte field in an
// eight-byte record. At 6 it ends at the record's end and compiles; at 7 it would
// reach one byte past it, and the field type refuses to compile.
#include <cstddef>
#include <cstdint>

#include "abi/field.h"

struct EightBytes {
    static constexpr std::size_t kBytes = 8;
};

inline constexpr layout::Field<EightBytes, std::uint16_t, FIELD_OFFSET> kLastWord{};

int main() {
    std::uint8_t record[EightBytes::kBytes] = {};
    kLastWord.Set(record, 1);
    return kLastWord.Get(record) - 1;
}
