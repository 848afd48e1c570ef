#include "host/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

namespace host::settings {
namespace {

constexpr std::string_view kPrefix = "STYLINK_";

// Every setting the program reads, as the file names it (without the prefix). A
// module that reads a new STYLINK_ variable adds its name here, so that the file
// may hold it.
constexpr std::string_view kNames[] = {
    "COM1",              // the printer on COM1
    "DATA",              // the platform's data directory
    "DEVICE_TYPE",       // the device type the platform reports
    "DISPLAY",           // sdl or headless
    "DITHER",            // how a picture with shades is turned into black and white
    "DRIVES",            // DOS drives to host directories
    "INPUT",             // the headless input script
    "LPT1",              // the printer on LPT1
    "PLATFORM",          // off: start without the pen platform
    "PRINTER",           // the kind of printer the print driver speaks to
    "RECORD",            // a file to record the session into
    "RECOVERY_SECONDS",  // how often the picture's recovery copy is written
    "SCALE",             // the window's scale
    "STRICT",            // 1: a call of a missing operation ends the process
};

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
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) {
        Report(path, number, "no setting is called \"" + std::string(name) + "\"");
        return;
    }
    values.insert_or_assign(std::string(name), std::string(Trim(text.substr(equals + 1))));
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

}  // namespace host::settings
