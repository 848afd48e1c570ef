#include "host/display/recorder.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "host/display/script.h"
#include "host/dos/process.h"

namespace display {

namespace {

constexpr std::uint8_t kShiftFlags = 0x03;  // right and left Shift

// The script being written. It outlives the recorder when the process ends through
// dos::Exit, which runs no destructors, so it is shared with the exit hook.
class Log {
public:
    explicit Log(std::FILE* file) : file_(file) {
        std::fputs(
            "# A Velumark session. Replay it with\n"
            "# STYLINK_DISPLAY=headless STYLINK_INPUT=this-file velumark [the same picture]\n",
            file_);
        std::fflush(file_);
    }
    ~Log() { Finish(); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // `afterBytes`: the input came between device calls, that many bytes after
    // the first such call since the input before.
    void Took(const Input& in, std::uint32_t atMs, std::optional<std::uint64_t> afterBytes) {
        WritePending();
        pending_ = Pending{in, atMs, afterBytes};
    }

    // A change of Shift the program reads while it handles an input must come
    // before that input in the script: the replay's Shift is then already set
    // when the input arrives.
    void Shift(bool down, std::uint32_t nowMs) {
        if (down == shiftDown_) return;
        shiftDown_ = down;
        Line(pending_ ? pending_->atMs : nowMs, down ? "shift down" : "shift up");
    }

    void WritePending() {
        if (!pending_) return;
        const Pending p = *pending_;
        pending_.reset();
        const Input& in = p.input;
        const std::string at = std::to_string(in.x) + " " + std::to_string(in.y);
        // The replay takes a line part-way through a job only when it says so.
        after_ = p.afterBytes ? "after " + std::to_string(*p.afterBytes) + " " : "";
        switch (in.kind) {
            case InputKind::PenDown: Line(p.atMs, "down " + at); break;
            case InputKind::PenMove: Line(p.atMs, "move " + at); break;
            case InputKind::PenUp:
                // The script lifts the tip where the pen is.
                if (in.x != penX_ || in.y != penY_) Line(p.atMs, "move " + at);
                Line(p.atMs, "up");
                break;
            case InputKind::Key:
                if (auto name = KeyName(in))
                    Line(p.atMs, "key " + *name);
                else
                    Line(p.atMs, "# a key no script line can give: " + std::to_string(in.key));
                break;
            case InputKind::Quit: Line(p.atMs, "close"); break;
        }
        if (in.kind != InputKind::Key && in.kind != InputKind::Quit) {
            penX_ = in.x;
            penY_ = in.y;
        }
        after_.clear();
    }

    void Finish() {
        if (file_ == nullptr) return;
        WritePending();
        std::fclose(file_);
        file_ = nullptr;
    }

private:
    struct Pending {
        Input input;
        std::uint32_t atMs;
        std::optional<std::uint64_t> afterBytes;
    };

    // A wait line is taken only at rest, after the job: an input taken part-way
    // through one gets none, and its time goes to the next line's wait.
    void Line(std::uint32_t atMs, const std::string& text) {
        if (file_ == nullptr) return;
        if (atMs > clockMs_ && after_.empty()) {
            std::fprintf(file_, "wait %u\n", static_cast<unsigned>(atMs - clockMs_));
            clockMs_ = atMs;
        }
        std::fprintf(file_, "%s%s\n", after_.c_str(), text.c_str());
        std::fflush(file_);
        // A second line of the same input follows at the very next glance.
        if (!after_.empty()) after_ = "after 0 ";
    }

    std::FILE* file_;
    std::optional<Pending> pending_;
    std::uint32_t clockMs_ = 0;  // the replay's clock after the lines written so far
    std::string after_;          // "after N " for the lines of an input taken part-way through a job
    bool shiftDown_ = false;
    std::int16_t penX_ = 0;
    std::int16_t penY_ = 0;
};

class Recorder final : public Display {
public:
    Recorder(std::unique_ptr<Display> backend, std::FILE* file)
        : backend_(std::move(backend)), log_(std::make_shared<Log>(file)) {
        dos::AtExit([weak = std::weak_ptr<Log>(log_)] {
            if (auto log = weak.lock()) log->Finish();
        });
    }

    void Attach(std::span<const std::uint8_t> screen) override { backend_->Attach(screen); }
    void ScreenChanged() override { backend_->ScreenChanged(); }

    // The input taken last is written only once the program asks for more and has
    // read Shift for it.
    std::optional<Input> Poll() override {
        glanceFrom_.reset();
        return Taken(backend_->Poll(), std::nullopt);
    }
    // An input the program took while busy is written as an `after` line once
    // bytes went out since the glances began: part-way through a print, where the
    // replay would otherwise hold it until the job is done. Before any byte went
    // out, the replay may as well take it when the program next rests.
    std::optional<Input> PollBetweenDeviceCalls(std::uint64_t bytesSent) override {
        if (!glanceFrom_) glanceFrom_ = bytesSent;
        const std::uint64_t sent = bytesSent - *glanceFrom_;
        const auto in = Taken(backend_->PollBetweenDeviceCalls(bytesSent),
                              sent > 0 ? std::optional<std::uint64_t>(sent) : std::nullopt);
        if (in) glanceFrom_.reset();
        return in;
    }
    void Idle(int maxMs) override { backend_->Idle(maxMs); }
    std::uint32_t NowMs() override { return backend_->NowMs(); }

    std::uint8_t ShiftFlags() override {
        const std::uint8_t flags = backend_->ShiftFlags();
        log_->Shift((flags & kShiftFlags) != 0, backend_->NowMs());
        return flags;
    }

    void SetPointer(const Pointer& pointer) override { backend_->SetPointer(pointer); }
    void SetCaret(const Caret& caret) override { backend_->SetCaret(caret); }
    void SetTitle(std::string_view strip) override { backend_->SetTitle(strip); }
    void UnsavedChanges(bool unsaved, std::span<const std::uint8_t> pcx) override {
        backend_->UnsavedChanges(unsaved, pcx);
    }
    Clipboard DesktopClipboard() override { return backend_->DesktopClipboard(); }
    void OfferClipboardPicture(std::vector<std::uint8_t> png, std::vector<std::uint8_t> pbm) override {
        backend_->OfferClipboardPicture(std::move(png), std::move(pbm));
    }
    std::vector<std::uint8_t> TakeDesktopPicture() override { return backend_->TakeDesktopPicture(); }
    void BoxAnswered(std::string_view text, std::string_view first, std::string_view second, int button) override {
        backend_->BoxAnswered(text, first, second, button);
    }

private:
    std::optional<Input> Taken(std::optional<Input> in, std::optional<std::uint64_t> afterBytes) {
        log_->WritePending();
        if (in) log_->Took(*in, backend_->NowMs(), afterBytes);
        return in;
    }

    std::unique_ptr<Display> backend_;
    std::shared_ptr<Log> log_;
    // The bytes sent at the first glance between device calls since the last input
    // or the last rest, from which an `after` counts.
    std::optional<std::uint64_t> glanceFrom_;
};

}  // namespace

std::unique_ptr<Display> OpenRecorder(std::unique_ptr<Display> backend, const std::string& path, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        why = "cannot write the session record " + path;
        return nullptr;
    }
    return std::make_unique<Recorder>(std::move(backend), file);
}

}  // namespace display
