// The headless backend: no window, input from a script, a clock that moves only
// when the script says so, message boxes written to standard error. The same
// script gives the same pixels and output every time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/display/box_log.h"
#include "host/display/display.h"
#include "host/display/script.h"
#include "host/dos/arena.h"

namespace display {

class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(std::vector<ScriptLine> script);
    // More script behind what is left, for a test that chooses its next input from
    // what the program did with the last.
    void Append(std::vector<ScriptLine> lines) { script_.insert(script_.end(), lines.begin(), lines.end()); }

    void Attach(std::span<const std::uint8_t> screen) override { screen_ = screen; }
    void ScreenChanged() override {}
    // Takes the script one step per call: a pen or key step is returned as input;
    // wait, shot, shift and memory take effect and return nothing, so the program runs
    // once before the next step (a wait while the pen is held, once it has passed:
    // see Idle). When the script is used up the process ends with status 124.
    std::optional<Input> Poll() override;
    // Between device calls the script stands still, but for an `after N` line
    // once N bytes have gone out since the first such call that found it (and for
    // the rest of a line already begun that way).
    std::optional<Input> PollBetweenDeviceCalls(std::uint64_t bytesSent) override;
    // While the pen is held, a wait passes as the program waits: the clock moves
    // by what the program asks to wait at most, until the wait is used up, so a
    // held scroll arrow repeats as it does in a window.
    void Idle(int maxMs) override;
    std::uint32_t NowMs() override { return clockMs_; }
    std::uint8_t ShiftFlags() override { return shift_ ? 0x02 : 0x00; }
    void SetPointer(const Pointer& pointer) override { pointer_ = pointer; }
    void SetCaret(const Caret& caret) override { caret_ = caret; }
    // What the platform last asked to show; screenshots never hold either.
    const Pointer& pointer() const { return pointer_; }
    const Caret& caret() const { return caret_; }
    void BoxAnswered(std::string_view text, std::string_view first, std::string_view second, int button) override {
        LogBoxAnswer(text, first, second, button);
    }

private:
    void WriteShot(const std::string& path, int line);
    // `memory`: what the script held back is given back, then as much is held
    // again as leaves `free` bytes (nothing held for no value).
    void HoldFarMemory(std::optional<std::uint32_t> free);
    // Skips the lines used up; false at the end of the script.
    bool AtLine();
    std::optional<Input> TakeStep();

    std::vector<ScriptLine> script_;
    std::size_t line_ = 0;
    std::size_t step_ = 0;
    std::optional<std::uint64_t> afterFrom_;  // bytes sent when the `after` line was first seen busy
    std::span<const std::uint8_t> screen_;
    std::uint32_t clockMs_ = 0;
    std::uint32_t waitLeftMs_ = 0;  // of a wait begun while the pen was held
    int pollsWaiting_ = 0;          // polls since the last Idle while a wait is left
    bool tipDown_ = false;
    bool shift_ = false;
    std::int16_t penX_ = 0;
    std::int16_t penY_ = 0;
    Pointer pointer_;
    Caret caret_;
    std::vector<dos::Segment> heldMemory_;
};

// Reads and parses the script STYLINK_INPUT names (none: an empty script).
std::unique_ptr<Display> OpenHeadless(std::string& why);

}  // namespace display
