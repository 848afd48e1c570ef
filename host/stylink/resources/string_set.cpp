#include "host/stylink/resources/string_set.h"

#include <algorithm>

#include "abi/bytes.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

Error Bad(std::string why) { return Error{stylink::kErrInvalidData, "string set: " + std::move(why)}; }

}  // namespace

Result<std::vector<std::uint8_t>> WriteStringSet(std::span<const std::string> strings) {
    std::size_t size = kStringSetHeaderBytes + 2 * (strings.size() + 1);
    for (const std::string& s : strings) {
        if (s.find('\0') != std::string::npos) return Bad("a string holds a NUL");
        size += s.size() + 1;
    }
    if (size > 0xFFFF) return Bad("larger than 64 KiB");

    std::vector<std::uint8_t> out(kStringSetHeaderBytes + 2 * (strings.size() + 1));
    out[0] = 'S';
    out[1] = 'S';
    dos::Poke16(out.data(), 2, static_cast<std::uint16_t>(strings.size()));
    for (std::size_t i = 0; i < strings.size(); ++i) {
        dos::Poke16(out.data(), kStringSetHeaderBytes + 2 * i, static_cast<std::uint16_t>(out.size()));
        out.insert(out.end(), strings[i].begin(), strings[i].end());
        out.push_back(0);
    }
    dos::Poke16(out.data(), kStringSetHeaderBytes + 2 * strings.size(), static_cast<std::uint16_t>(out.size()));
    return out;
}

Result<std::size_t> StringSetSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kStringSetHeaderBytes + 2 || bytes[0] != 'S' || bytes[1] != 'S')
        return Bad("no \"SS\" signature");
    const std::size_t count = dos::Peek16(bytes.data(), 2);
    const std::size_t table = kStringSetHeaderBytes + 2 * (count + 1);
    if (table > bytes.size()) return Bad("offset table runs past the end");
    std::size_t previous = table;
    for (std::size_t i = 0; i <= count; ++i) {
        const std::size_t offset = dos::Peek16(bytes.data(), kStringSetHeaderBytes + 2 * i);
        if (offset < previous || offset > bytes.size()) return Bad("offsets out of order or past the end");
        previous = offset;
    }
    return previous;
}

Result<std::string_view> StringAt(std::span<const std::uint8_t> bytes, std::uint16_t index) {
    const auto size = StringSetSize(bytes);
    if (!size) return size.error();
    const std::size_t count = dos::Peek16(bytes.data(), 2);
    if (index < 1 || index > count) return Bad("no string " + std::to_string(index));
    const std::size_t begin = dos::Peek16(bytes.data(), kStringSetHeaderBytes + 2 * (index - 1));
    const std::size_t end = dos::Peek16(bytes.data(), kStringSetHeaderBytes + 2 * index);
    const auto* first = bytes.data() + begin;
    const auto* nul = std::find(first, bytes.data() + end, std::uint8_t{0});
    if (nul == bytes.data() + end) return Bad("string " + std::to_string(index) + " has no NUL");
    return std::string_view(reinterpret_cast<const char*>(first), static_cast<std::size_t>(nul - first));
}

}  // namespace resfile
