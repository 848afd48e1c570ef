// Drawing an entry field: its frame, the text from its first shown character,
// the selection inverted, and the caret when it is its window's active field.
#pragma once

#include <cstddef>

#include "host/stylink/windows/state.h"

namespace stylink {

struct Platform;

void DrawFieldPart(Platform& platform, FormWindow& window, Field& field);
// The character boundary nearest to window x coordinate `x`.
std::size_t CaretAt(Platform& platform, const FormWindow& window, const Field& field, int x);

}  // namespace stylink
