// SDL, and the X and D-Bus libraries it loads, keep memory for the life of the
// process, some of it in libraries SDL unloads again, where no leak suppression
// can name it. None of it is ours to free; so from the moment the SDL backend
// starts, a sanitizer build's leak checker stops counting what this thread
// allocates. Runs with the headless backend keep the whole check.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELUMARK_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELUMARK_LEAK_CHECKER 1
#endif
#endif

#ifdef VELUMARK_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace display {

inline void StopCountingLeaks() {
#ifdef VELUMARK_LEAK_CHECKER
    __lsan_disable();
#endif
}

}  // namespace display
