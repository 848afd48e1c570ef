#include "host/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

#include "host/display/display.h"
#include "host/dos/file_system.h"

namespace host::settings {
namespace {

constexpr std::string_view kPrefix = "STYLINK_";

// A setting's value that the setting cannot take: what is wrong, to follow its
// name ("must be on or off, not \"x\""); nothing when the value will do. The
// empty value, which leaves the default, is checked by no one.
using Check = std::optional<std::string> (*)(std::string_view value);

std::string Quoted(std::string_view value) { return "\"" + std::string(value) + "\""; }

std::optional<std::string> Anything(std::string_view) { return std::nullopt; }

// A whole number from low to high, decimal or 0x hexadecimal, as strtoul reads it.
std::optional<std::string> Whole(std::string_view value, unsigned long low, unsigned long high,
                                 std::string_view range) {
    const std::string text(value);
    char* end = nullptr;
    errno = 0;
    const unsigned long number = std::strtoul(text.c_str(), &end, 0);
    if (errno == 0 && *end == '\0' && text[0] != '-' && text[0] != '+' && number >= low && number <= high)
        return std::nullopt;
    return "must be a whole number from " + std::string(range) + ", not " + Quoted(value);
}

std::optional<std::string> OneOf(std::string_view value, std::initializer_list<std::string_view> choices,
                                 const char* said) {
    for (const auto choice : choices)
        if (value == choice) return std::nullopt;
    return "must be " + std::string(said) + ", not " + Quoted(value);
}

// Every setting the program reads, as the file names it (without the prefix),
// with the forms its value may take. A module that reads a new STYLINK_ variable
// adds it here, so that the file may hold it and a bad value is refused at start.
struct Known {
    std::string_view name;
    Check check;
};
constexpr Known kKnown[] = {
    {"COM1", Anything},  // the printer on COM1
    {"DATA", Anything},  // the platform's data directory
    {"DEVICE_TYPE",      // the device type the platform reports
     [](std::string_view v) { return Whole(v, 0, 0xffff, "0 to 0xffff"); }},
    {"DISPLAY",
     [](std::string_view v) {
         return OneOf(v, {"sdl", "headless"}, "sdl or headless");
     }},
    {"DITHER",  // how a picture with shades is turned into black and white
     [](std::string_view v) {
         return OneOf(v, {"atkinson", "floyd-steinberg"}, "atkinson or floyd-steinberg");
     }},
    {"DRIVES",  // DOS drives to host directories
     [](std::string_view v) -> std::optional<std::string> {
         if (auto drives = dos::ParseDrives(v); !drives) return "is not a list of drives: " + drives.error().message;
         return std::nullopt;
     }},
    {"INPUT", Anything},  // the headless input script
    {"LPT1", Anything},   // the printer on LPT1
    {"PLATFORM",          // off: start without the pen platform
     [](std::string_view v) {
         return OneOf(v, {"on", "off"}, "on or off");
     }},
    {"PRINTER",  // the kind of printer the print driver speaks to
     [](std::string_view v) {
         return OneOf(v, {"laserjet", "epson"}, "laserjet or epson");
     }},
    {"RECORD", Anything},  // a file to record the session into
    {"RECOVERY_SECONDS",   // from a change to its recovery copy; 0: no copies
     [](std::string_view v) { return Whole(v, 0, 86400, "0 to 86400"); }},
    {"SCALE",  // the window's scale
     [](std::string_view v) { return Whole(v, 1, display::kMaxScale, "1 to " + std::to_string(display::kMaxScale)); }},
    {"STATE", Anything},  // the folder of the program's state: the recovery copies
    {"STRICT",            // 1: a call of a missing operation ends the process
     [](std::string_view v) {
         return OneOf(v, {"0", "1"}, "0 or 1");
     }},
};

const Known* Find(std::string_view name) {
    for (const Known& known : kKnown)
        if (known.name == name) return &known;
    return nullptr;
}

using Values = std::map<std::string, std::string, std::less<>>;

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::filesystem::path FilePath() {
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the base directory
    // convention asks.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (config != nullptr && config[0] == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / "velumark" / "velumark.conf";
}

void Report(const std::filesystem::path& path, int line, const std::string& what) {
    std::fprintf(stderr, "velumark: %s:%d: %s\n", path.c_str(), line, what.c_str());
}

// One line of the file into `values`, or a report of why it is not used.
void ReadLine(const std::filesystem::path& path, int number, std::string_view text, Values& values) {
    text = Trim(text);
    if (text.empty() || text.front() == '#') return;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
        Report(path, number, "a setting is NAME=value, not \"" + std::string(text) + "\"");
        return;
    }
    std::string_view name = Trim(text.substr(0, equals));
    if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
    const Known* known = Find(name);
    if (known == nullptr) {
        Report(path, number, "no setting is called " + Quoted(name));
        return;
    }
    const std::string_view value = Trim(text.substr(equals + 1));
    if (auto wrong = value.empty() ? std::nullopt : known->check(value)) {
        Report(path, number, std::string(name) + " " + *wrong);
        return;
    }
    values.insert_or_assign(std::string(name), std::string(value));
}

Values ReadFile() {
    Values values;
    const auto path = FilePath();
    if (path.empty()) return values;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), std::fclose);
    if (!file) {
        if (errno != ENOENT) std::fprintf(stderr, "velumark: %s: %s\n", path.c_str(), std::strerror(errno));
        return values;
    }
    char* buffer = nullptr;
    std::size_t capacity = 0;
    int number = 0;
    for (ssize_t length; (length = getline(&buffer, &capacity, file.get())) >= 0;)
        ReadLine(path, ++number, std::string_view(buffer, static_cast<std::size_t>(length)), values);
    std::free(buffer);
    if (std::ferror(file.get())) std::fprintf(stderr, "velumark: %s: %s\n", path.c_str(), std::strerror(errno));
    return values;
}

}  // namespace

std::optional<std::string> Get(std::string_view name) {
    const std::string key(name);
    if (const char* value = std::getenv(key.c_str())) return std::string(value);
    if (!name.starts_with(kPrefix)) return std::nullopt;
    static const Values file = ReadFile();
    const auto found = file.find(name.substr(kPrefix.size()));
    if (found == file.end()) return std::nullopt;
    return found->second;
}

Status CheckEnvironment() {
    for (const Known& known : kKnown) {
        const std::string name = std::string(kPrefix) + std::string(known.name);
        const char* value = std::getenv(name.c_str());
        if (value == nullptr || *value == '\0') continue;
        if (auto wrong = known.check(value)) return Error{0, name + " " + *wrong};
    }
    return Success();
}

}  // namespace host::settings
