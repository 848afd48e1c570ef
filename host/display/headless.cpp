/*
 * Plays a parsed script as the machine's input, with a clock that advances through script waits
 * instead of real time. Poll and PollBetweenDeviceCalls both use AtLine to find the current line
 * and TakeStep to carry out one step of it, sharing the position in line_ and step_. A wait met
 * while the pen is down is left in waitLeftMs_, for Idle or repeated polls to use up.
 */
#include "host/display/headless.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/display/box_log.h"
#include "host/dos/memory.h"
#include "host/dos/process.h"
#include "host/settings.h"

namespace display {

HeadlessDisplay::HeadlessDisplay(std::vector<ScriptLine> script) : script_(std::move(script)) {}

// Loops because a line without steps counts as used up at once. Clearing afterFrom_ makes the next
// `after` line count from its own first sighting.
bool HeadlessDisplay::AtLine() {
    while (line_ < script_.size() && step_ >= script_[line_].steps.size()) {
        ++line_;
        step_ = 0;
        afterFrom_.reset();
    }
    return line_ < script_.size();
}

// A program that polls without ever waiting would never see the wait pass:
// after a few such polls it passes at once.
constexpr int kPollsBeforeWaitPasses = 4;

void HeadlessDisplay::Idle(int maxMs) {
    if (waitLeftMs_ == 0) return;
    // At least 1 ms passes even when the program asks for 0, so a wait always shrinks. With 100 ms
    // left, Idle(30) leaves 70.
    const std::uint32_t passed = std::min<std::uint32_t>(waitLeftMs_, static_cast<std::uint32_t>(std::max(maxMs, 1)));
    clockMs_ += passed;
    waitLeftMs_ -= passed;
    pollsWaiting_ = 0;
}

std::optional<Input> HeadlessDisplay::Poll() {
    if (waitLeftMs_ > 0) {
        // Three polls in a row without an Idle return nothing; the fourth adds the rest of the
        // wait to the clock and goes on to the next step in the same call.
        if (++pollsWaiting_ < kPollsBeforeWaitPasses) return std::nullopt;
        clockMs_ += waitLeftMs_;
        waitLeftMs_ = 0;
    }
    // TakeStep indexes the script without a check, so it depends on AtLine having returned true.
    if (!AtLine()) {
        std::fputs("stylink: input script ended\n", stderr);
        dos::Exit(124);
    }
    return TakeStep();
}

std::optional<Input> HeadlessDisplay::PollBetweenDeviceCalls(std::uint64_t bytesSent) {
    // Here the end of the script simply yields no input; ending the process is left to Poll.
    if (!AtLine() || !script_[line_].afterBytes) return std::nullopt;
    // The byte count holds back the first step alone. For `after 100` first seen at 250 bytes,
    // that step waits until 350; the others follow one per call.
    if (step_ == 0) {
        if (!afterFrom_) afterFrom_ = bytesSent;
        if (bytesSent - *afterFrom_ < *script_[line_].afterBytes) return std::nullopt;
    }
    return TakeStep();
}

std::optional<Input> HeadlessDisplay::TakeStep() {
    const int lineNumber = script_[line_].number;
    // Advances before acting, so a step is used up whatever its effect.
    const ScriptStep& step = script_[line_].steps[step_++];
    switch (step.kind) {
        case ScriptStep::Kind::Input: {
            Input input = step.input;
            if (input.kind == InputKind::PenDown) tipDown_ = true;
            if (input.kind == InputKind::PenUp) tipDown_ = false;
            // A pen-up takes the last down or move position in place of its own coordinates, so
            // the pen lifts where it was.
            if (input.kind == InputKind::PenUp) {
                input.x = penX_;
                input.y = penY_;
            } else if (input.kind != InputKind::Key && input.kind != InputKind::Quit) {
                penX_ = input.x;
                penY_ = input.y;
            }
            return input;
        }
        case ScriptStep::Kind::Wait:
            // With the pen up, nothing needs to happen during the wait, so the clock jumps at
            // once.
            if (tipDown_) {
                waitLeftMs_ = step.waitMs;
                pollsWaiting_ = 0;
            } else {
                clockMs_ += step.waitMs;
            }
            break;
        case ScriptStep::Kind::Shot: WriteShot(step.shotPath, lineNumber); break;
        case ScriptStep::Kind::Shift: shift_ = step.shiftDown; break;
        case ScriptStep::Kind::Memory: HoldFarMemory(step.memoryFree); break;
    }
    return std::nullopt;
}

// Frees the earlier blocks first, so each `memory` step sets its own amount and does not add to
// the one before.
void HeadlessDisplay::HoldFarMemory(std::optional<std::uint32_t> free) {
    std::uint16_t ignored = 0;
    for (const dos::Segment s : heldMemory_) dos::FreeMemory(s, &ignored);
    heldMemory_.clear();
    if (free) heldMemory_ = dos::TakeFreeMemory(*free);
}

void HeadlessDisplay::WriteShot(const std::string& path, int line) {
    std::ofstream out(path, std::ios::binary);
    // Binary PBM also uses 1 for black, and 640 pixels fill whole bytes, so rows need neither
    // inverting nor padding.
    out << "P4\n" << kScreenWidth << ' ' << kScreenHeight << '\n';
    // PBM rows run left to right, most significant bit first; screen words keep the
    // leftmost pixel in the high byte, which lies second in memory.
    for (std::size_t i = 0; i + 1 < screen_.size(); i += 2) {
        out.put(static_cast<char>(screen_[i + 1]));
        out.put(static_cast<char>(screen_[i]));
    }
    // A failed open leaves the stream in an error state through the writes, so this one test
    // covers that too.
    if (!out) {
        std::fprintf(stderr, "stylink: input script line %d: cannot write %s\n", line, path.c_str());
        dos::Exit(2);
    }
}

// An unset or empty STYLINK_INPUT parses as empty text; a named file that cannot be opened is an
// error. `why` is written only when null is returned.
std::unique_ptr<Display> OpenHeadless(std::string& why) {
    std::string text;
    if (const auto path = host::settings::Get("STYLINK_INPUT"); path && !path->empty()) {
        std::ifstream in(*path, std::ios::binary);
        if (!in) {
            why = "cannot read the input script " + *path;
            return nullptr;
        }
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    }
    auto parsed = ParseScript(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        why = "input script line " + std::to_string(error->line) + ": " + error->message;
        return nullptr;
    }
    return std::make_unique<HeadlessDisplay>(std::move(std::get<std::vector<ScriptLine>>(parsed)));
}

}  // namespace display
