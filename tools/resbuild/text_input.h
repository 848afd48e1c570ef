// Reading the builder's text inputs: lines with '#' comments, split into words
// where a double-quoted word may hold blanks and the escapes \t \n \" \\ \xNN.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"

namespace resbuild {

struct Line {
    int number = 0;                  // from 1
    std::vector<std::string> words;  // never empty
};

// The lines of `text` that hold a word. A '#' outside quotes starts a comment.
// Fails on an unterminated quote or a bad escape, naming `file` and the line.
Result<std::vector<Line>> SplitLines(std::string_view text, const std::filesystem::path& file);

// A number written in decimal or as 0x hexadecimal, within 0..max.
Result<unsigned long> ParseNumber(std::string_view word, unsigned long max, const std::filesystem::path& file,
                                  int line);

}  // namespace resbuild
