// The open resource file and what was loaded from it.
#pragma once

namespace stylink {

struct ResourceState {};

}  // namespace stylink
