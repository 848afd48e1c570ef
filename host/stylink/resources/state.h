// The open resource file and what was loaded from it.
#pragma once

#include <cstdint>
#include <map>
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
    // The far-memory copy of each resource loaded so far: one per id for the run,
    // however often it is asked for.
    std::map<std::uint16_t, std::uint8_t*> loaded;
};

}  // namespace stylink
