// A file or device that receives the bytes appended, opened when the first byte
// comes so that a printer never used leaves no file behind. The bytes are held
// (host/bios/held_output.h) and written in blocks; a FIFO that no one reads yet is
// a printer that is busy.
#pragma once

#include <optional>
#include <string>

#include "host/bios/held_output.h"
#include "host/bios/sink.h"

namespace bios {

class FileSink final : public Sink {
public:
    explicit FileSink(std::string path) : path_(std::move(path)) {}

    Condition Check() override;
    Condition Put(std::uint8_t byte) override;
    void Pause() override;

private:
    Condition Open();
    std::string path_;
    std::optional<HeldOutput> out_;
};

}  // namespace bios
