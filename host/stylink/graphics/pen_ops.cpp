// Pen and patterns: the state every drawing operation after them uses, in whatever
// port is current.
#include <algorithm>
#include <cstring>

#include "host/stylink/graphics/ops.h"
#include "host/stylink/optable.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

void SetPattern(Platform& p, const std::uint8_t* pattern) {
    if (pattern != nullptr) std::memcpy(p.graphics.pattern.rows.data(), pattern, 8);
}

void GetPattern(Platform& p, std::uint8_t* pattern) {
    if (pattern != nullptr) std::memcpy(pattern, p.graphics.pattern.rows.data(), 8);
}

// Returns the mode in force before; a mode other than 0..3 leaves it unchanged.
std::uint16_t SetPatternMode(Platform& p, std::uint16_t mode) {
    const std::uint16_t previous = p.graphics.patternMode;
    if (mode <= 3) p.graphics.patternMode = mode;
    return previous;
}

std::uint16_t GetPatternMode(Platform& p) { return p.graphics.patternMode; }

// Returns the size in force before. Sizes below 1 draw as 1.
std::int16_t SetPenSize(Platform& p, std::int16_t size) {
    const std::int16_t previous = p.graphics.penSize;
    p.graphics.penSize = std::max<std::int16_t>(size, 1);
    return previous;
}

std::int16_t GetPenSize(Platform& p) { return p.graphics.penSize; }

}  // namespace

void RegisterPenOps(OpTable& t) {
    t.Add<op::SetPattern>(SetPattern);
    t.Add<op::GetPattern>(GetPattern);
    t.Add<op::SetPatternMode>(SetPatternMode);
    t.Add<op::GetPatternMode>(GetPatternMode);
    t.Add<op::SetPenSize>(SetPenSize);
    t.Add<op::GetPenSize>(GetPenSize);
}

}  // namespace stylink
