// The headless input script: one command per line, '#' starts a comment,
// coordinates in screen pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/display/display.h"

namespace display {

// One step of a script line: an input for the program, or a wait, a screenshot, a
// change of the Shift state or of the far memory left free, which take effect when
// the program next asks.
struct ScriptStep {
    enum class Kind : std::uint8_t { Input, Wait, Shot, Shift, Memory } kind = Kind::Input;
    Input input{};
    std::uint32_t waitMs = 0;
    std::string shotPath;
    bool shiftDown = false;
    // `memory N`: at most N bytes of far memory stay free; nothing for `memory all`.
    std::optional<std::uint32_t> memoryFree;
};

struct ScriptLine {
    int number;  // 1-based line of the script file
    std::vector<ScriptStep> steps;
    // `after N LINE`: the line may take effect between device calls, once N bytes
    // have gone to the ports since the program first looked while busy.
    std::optional<std::uint64_t> afterBytes;
};

struct ScriptError {
    int line;
    std::string message;
};

// Parses a whole script. A pen line becomes its inputs in order (a drag: down, the
// moves, up; a tap: down, a wait of 0 so that the tip is seen down once, up);
// `type` one key input per character. An `up` carries no point: the
// backend lifts the tip where the pen is. A line that does not parse gives its
// 1-based number and what is wrong with it.
std::variant<std::vector<ScriptLine>, ScriptError> ParseScript(std::string_view text);

// The key input a `key` argument names, or nothing.
std::optional<Input> KeyByName(std::string_view name);

// The `key` argument that names a key input (KeyByName's inverse), or nothing for
// a key no script line can give.
std::optional<std::string> KeyName(const Input& key);

}  // namespace display
