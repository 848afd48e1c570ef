/*
 * Builds an "SS" string set as one byte block and reads strings back out of it. The block is a
 * header, a table of 16-bit offsets with one entry more than there are strings, then the
 * NUL-terminated texts, so string i fills the bytes from offset i up to offset i + 1. StringAt
 * runs StringSetSize first and relies on its checks to use the offsets without bounds tests of its
 * own.
 */
#include "host/stylink/resources/string_set.h"

#include <algorithm>

#include "abi/string_set.h"
#include "host/stylink/errors.h"

namespace resfile {

namespace {

Error Bad(std::string why) { return Error{stylink::kErrInvalidData, "string set: " + std::move(why)}; }

}  // namespace

Result<std::vector<std::uint8_t>> WriteStringSet(std::span<const std::string> strings) {
    namespace sh = string_set_header;
    std::size_t size = sh::kBytes + 2 * (strings.size() + 1);
    for (const std::string& s : strings) {
        if (s.find('\0') != std::string::npos) return Bad("a string holds a NUL");
        size += s.size() + 1;
    }
    // The closing offset equals the whole size, so once this fits 16 bits the casts below lose
    // nothing.
    if (size > 0xFFFF) return Bad("larger than 64 KiB");

    std::vector<std::uint8_t> out(sh::kBytes + 2 * (strings.size() + 1));
    sh::kSignature.Set(out.data(), sh::kSs);
    sh::kCount.Set(out.data(), static_cast<std::uint16_t>(strings.size()));
    for (std::size_t i = 0; i < strings.size(); ++i) {
        // With the table ending at T, "ab" and "c" get offsets T and T + 3, and the closing entry
        // is T + 5. out.data() is fetched anew each time because appending may move the buffer.
        SetStringOffset(out.data(), i, static_cast<std::uint16_t>(out.size()));
        out.insert(out.end(), strings[i].begin(), strings[i].end());
        out.push_back(0);
    }
    SetStringOffset(out.data(), strings.size(), static_cast<std::uint16_t>(out.size()));
    return out;
}

Result<std::size_t> StringSetSize(std::span<const std::uint8_t> bytes) {
    namespace sh = string_set_header;
    if (bytes.size() < sh::kBytes + 2 || sh::kSignature.Get(bytes.data()) != sh::kSs) return Bad("no \"SS\" signature");
    const std::size_t count = sh::kCount.Get(bytes.data());
    const std::size_t table = sh::kBytes + 2 * (count + 1);
    if (table > bytes.size()) return Bad("offset table runs past the end");
    // Starting at the table's end keeps the first offset from pointing back into the header or
    // table.
    std::size_t previous = table;
    for (std::size_t i = 0; i <= count; ++i) {
        const std::size_t offset = StringOffset(bytes.data(), i);
        if (offset < previous || offset > bytes.size()) return Bad("offsets out of order or past the end");
        previous = offset;
    }
    return previous;
}

Result<std::string_view> StringAt(std::span<const std::uint8_t> bytes, std::uint16_t index) {
    const auto size = StringSetSize(bytes);
    if (!size) return size.error();
    const std::size_t count = string_set_header::kCount.Get(bytes.data());
    if (index < 1 || index > count) return Bad("no string " + std::to_string(index));
    const std::size_t begin = StringOffset(bytes.data(), index - 1u);
    const std::size_t end = StringOffset(bytes.data(), index);
    const auto* first = bytes.data() + begin;
    const auto* nul = std::find(first, bytes.data() + end, std::uint8_t{0});
    // Equal neighbouring offsets pass StringSetSize and end here: even an empty string needs its
    // NUL.
    if (nul == bytes.data() + end) return Bad("string " + std::to_string(index) + " has no NUL");
    return std::string_view(reinterpret_cast<const char*>(first), static_cast<std::size_t>(nul - first));
}

}  // namespace resfile
