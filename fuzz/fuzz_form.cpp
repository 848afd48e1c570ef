// The form reader on hostile bytes: every count, pointer and string number is
// checked against the resource, so it never reads outside it; a form it accepts
// can be fixed up in a copy of its own size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/stylink/windows/form.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    if (auto form = stylink::ReadForm(bytes); form.ok()) {
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
        stylink::FixUpForm(copy.data(), 0x1234);
        for (const stylink::FormString& s : form->strings)
            if (s.offset + s.length > size) __builtin_trap();
    }
    return 0;
}
