// The current font, the caret and the pointer shape.
#pragma once

namespace stylink {

struct TextState {};

}  // namespace stylink
