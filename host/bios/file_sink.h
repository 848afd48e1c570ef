// A file or device that receives the bytes appended, opened when the first byte
// comes so that a printer never used leaves no file behind. The bytes are held
// (host/bios/held_output.h) and written in blocks; a FIFO that no one reads yet is
// a printer that is busy. A file or device that cannot be opened or written is a
// printer not connected, with words naming the path and the system's reason
// (also written to standard error, where a permission that is missing is told
// with the device's group).
#pragma once

#include <optional>
#include <string>

#include "host/bios/held_output.h"
#include "host/bios/sink.h"

namespace bios {

class FileSink final : public Sink {
public:
    explicit FileSink(std::string path) : path_(std::move(path)) {}

    Condition Check() override {
        const Condition open = Open();
        return open == Condition::ready ? Judge(out_->Check(), out_->failure()) : open;
    }
    Condition Put(std::uint8_t byte) override {
        const Condition open = Open();
        return open == Condition::ready ? Judge(out_->Put(byte), out_->failure()) : open;
    }
    void Pause() override;
    JobEnd Finish(int waitMs) override;
    std::string_view FaultWords() const override { return words_; }

private:
    Condition Open() { return out_ ? Condition::ready : OpenFile(); }
    Condition OpenFile();
    // Takes the outcome of a call: a failure gets its words, and its line on
    // standard error once for each new reason. Every byte passes here, so the
    // common outcome returns at once.
    Condition Judge(Condition condition, int error) {
        if (condition != Condition::failed && reported_ == 0) return condition;
        return Remember(condition, error);
    }
    Condition Remember(Condition condition, int error);
    std::string path_;
    std::optional<HeldOutput> out_;
    std::string words_;
    int reported_ = 0;  // the error number told last on standard error
};

}  // namespace bios
