// The open resource file and what was loaded from it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/stylink/resources/container.h"

namespace stylink {

// The container is read whole when the file is opened (it is small; the image in
// front of it is not), so later loads never touch the file again.
struct ResourceState {
    bool open = false;
    std::uint64_t start = 0;              // where the container starts in the program file
    std::vector<std::uint8_t> container;  // the program file from `start` to its end
    std::vector<resfile::Entry> directory;
};

}  // namespace stylink
