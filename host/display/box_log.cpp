/*
 * Formats one answered message box as a line on standard error, passing each text with its length
 * because a string_view need not be null-terminated.
 */
#include "host/display/box_log.h"

#include <cstdio>

namespace display {

void LogBoxAnswer(std::string_view text, std::string_view first, std::string_view second, int button) {
    std::fprintf(stderr, "stylink: box \"%.*s\" [%.*s%s%.*s] -> %d\n", static_cast<int>(text.size()), text.data(),
                 static_cast<int>(first.size()), first.data(), second.empty() ? "" : "|",
                 static_cast<int>(second.size()), second.data(), button);
}

}  // namespace display
