/*
 * Turns a CopyRecord into side-file text and back, derives the copy's file name from the same
 * record, and asks /proc whether its process still runs. FormatRecord and ParseRecord must stay
 * mirror images: what Escape writes, Unescape has to undo. WriterAlive leans on ProcessStart,
 * which gives 0 for a process that is gone or cannot be read.
 */
#include "host/recovery/copy_record.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace recovery {

namespace {

constexpr std::string_view kFormatLine = "velumark recovery copy";

// A raw line end would split the record's line in two, and the backslash is doubled so that a path
// holding \n as two characters comes back unchanged.
std::string Escape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash with nothing after it is refused, as is one before any character other than
        // a backslash or n.
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\')
            out += '\\';
        else if (text[i] == 'n')
            out += '\n';
        else
            return std::nullopt;
    }
    return out;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    // from_chars reports overflow and takes no leading blank; the test of end refuses trailing
    // text such as "42x".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string FormatRecord(const CopyRecord& record) {
    std::ostringstream out;
    out << kFormatLine << '\n'
        << (record.unnamed ? "folder " : "picture ") << Escape(record.picture.string()) << '\n'
        << "time " << record.time << '\n'
        << "pid " << record.pid << '\n'
        << "started " << record.started << '\n';
    return out.str();
}

std::optional<CopyRecord> ParseRecord(std::string_view text) {
    CopyRecord record;
    bool format = false, picture = false, time = false, pid = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // For a last line without a line end, end + 1 would wrap to 0 and the same line would be
        // read for ever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!format) {
            if (line != kFormatLine) return std::nullopt;
            format = true;
            continue;
        }
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "picture" || key == "folder") {
            auto path = Unescape(value);
            if (!path || path->empty()) return std::nullopt;
            record.picture = *path;
            record.unnamed = key == "folder";
            picture = true;
        } else if (key == "time") {
            time = ParseNumber(value, record.time);
            if (!time) return std::nullopt;
        } else if (key == "pid") {
            pid = ParseNumber(value, record.pid) && record.pid > 0;
            if (!pid) return std::nullopt;
        } else if (key == "started") {
            if (!ParseNumber(value, record.started)) return std::nullopt;
        }
        // A key of a later version is no reason to lose the copy.
    }
    // "started" may be absent: it then stays 0, and WriterAlive goes by the process id alone. A
    // key given twice keeps its last value.
    if (!picture || !time || !pid) return std::nullopt;
    return record;
}

std::string CopyStem(const CopyRecord& record) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 0xcbf29ce484222325u;
    // The whole path is hashed, so cat.pcx in two folders gets two stems. The unsigned char keeps
    // bytes above 0x7f from being sign-extended into the high bits.
    for (unsigned char c : record.picture.string()) hash = (hash ^ c) * 0x100000001b3u;
    std::string name = record.unnamed ? std::string("noname") : record.picture.filename().string();
    // Only what every file system and shell takes without quoting, and not too long.
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            c = '_';
    if (name.size() > 40) name.resize(40);
    char tail[48];
    std::snprintf(tail, sizeof tail, "-%016llx-%d", static_cast<unsigned long long>(hash), record.pid);
    return name + tail;
}

std::uint64_t ProcessStart(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The command name in parentheses may hold blanks: the fields count from its end.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    // Skips the parenthesis and the blank after it: in "4242 (my prog) S 1" reading starts at "S",
    // which is field 3.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22, the start time; fields 3 onwards follow the name. A process that
    // has ended and waits only to be reaped (state Z) runs no more.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 3 && field == "Z") return 0;
        if (i == 22) {
            std::uint64_t start = 0;
            return ParseNumber(std::string_view(field), start) ? start : 0;
        }
    }
    return 0;
}

bool WriterAlive(const CopyRecord& record) {
    const std::uint64_t start = ProcessStart(record.pid);
    if (start == 0) return false;
    // A differing start means the id now belongs to another process.
    return record.started == 0 || record.started == start;
}

}  // namespace recovery
