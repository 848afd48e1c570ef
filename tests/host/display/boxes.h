// The message boxes a run answered, as both display backends log them on
// standard error: stylink: box "TEXT" [FIRST|SECOND] -> N
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace test {

struct AnsweredBox {
    std::string text;
    int button = 0;
};

inline std::vector<AnsweredBox> BoxesIn(const std::string& err) {
    constexpr std::string_view kStart = "stylink: box \"";
    std::vector<AnsweredBox> boxes;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t close = line.rfind("\" [");
        const std::size_t arrow = line.rfind("] -> ");
        if (!line.starts_with(kStart) || close == std::string::npos || arrow == std::string::npos) continue;
        boxes.push_back({line.substr(kStart.size(), close - kStart.size()), std::atoi(line.c_str() + arrow + 5)});
    }
    return boxes;
}

// The code of an error report ("Error 9100: ..."), if the text is one.
inline std::optional<int> ReportedCode(const std::string& text) {
    if (!text.starts_with("Error ")) return std::nullopt;
    std::size_t end = 0;
    const int code = std::stoi(text.substr(6), &end);
    if (text.compare(6 + end, 1, ":") != 0) return std::nullopt;
    return code;
}

}  // namespace test
