// The resource file, resources and strings.
#include <algorithm>

#include "host/dos/machine.h"
#include "host/dos/paths.h"
#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"
#include "host/stylink/resources/resource_file.h"
#include "host/stylink/resources/string_set.h"

namespace stylink {

namespace {

// The program passes its own file: "/proc/self/exe" from the host's start-up, a
// host path. Any other path is a DOS path.
void OpenResourceFile(Platform& p, const char* path, std::uint16_t* error) {
    p.resources = ResourceState{};
    if (path == nullptr) {
        *error = kErrFileNotFound;
        return;
    }
    std::filesystem::path file = path;
    if (path[0] != '/') {
        auto resolved = dos::ResolvePath(path);
        if (!resolved) {
            *error = resolved.error().code;
            return;
        }
        if (!resolved->exists) {
            *error = kErrFileNotFound;
            return;
        }
        file = resolved->host;
    }
    const Status opened = OpenResourceFileAt(p.resources, file);
    *error = opened ? kOk : opened.error().code;
}

// `type` receives the resource's type, a word the program never reads.
void* LoadResource(Platform& p, std::uint16_t id, std::uint16_t* type, std::uint16_t* error) {
    auto copy = LoadResourceCopy(p.resources, id);
    if (!copy) {
        *error = copy.error().code;
        return nullptr;
    }
    const resfile::Entry* entry = resfile::FindEntry(p.resources.directory, id);
    // A font that does not read would measure and draw nothing, silently: it is
    // as damaged as any other resource that does not parse.
    if (entry->type == static_cast<std::uint16_t>(resfile::ResourceType::Font) &&
        p.text.fonts.Find({*copy, entry->size}) == nullptr) {
        *error = kErrBadFont;
        return nullptr;
    }
    if (type != nullptr) *type = entry->type;
    *error = kOk;
    return *copy;
}

// String `index` (from 1) of the string set at `set` in far memory: a pointer to
// its NUL-terminated text inside the set, with its length in `length`.
const char* GetString(Platform&, const void* set, std::uint16_t index, std::uint16_t* length, std::uint16_t* error) {
    dos::Arena& arena = dos::Current().Memory();
    if (set == nullptr || !arena.Contains(set)) {
        *error = kErrInvalidData;
        return nullptr;
    }
    const auto* first = static_cast<const std::uint8_t*>(set);
    // The set may reach as far as the end of far memory, never beyond.
    const std::span<const std::uint8_t> bytes(first, static_cast<std::size_t>(arena.Base() + dos::kArenaBytes - first));
    auto text = resfile::StringAt(bytes, index);
    if (!text) {
        *error = text.error().code;
        return nullptr;
    }
    if (length != nullptr) *length = static_cast<std::uint16_t>(text->size());
    *error = kOk;
    return text->data();
}

}  // namespace

void RegisterResourceOps(OpTable& t) {
    t.Add<op::OpenResourceFile>(OpenResourceFile);
    t.Add<op::LoadResource>(LoadResource);
    t.Add<op::GetString>(GetString);
}

}  // namespace stylink
