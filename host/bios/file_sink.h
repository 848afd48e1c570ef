// A file or device that receives the bytes appended, opened when the first byte
// comes so that a printer never used leaves no file behind.
#pragma once

#include <string>

#include "host/bios/sink.h"

namespace bios {

class FileSink final : public Sink {
public:
    explicit FileSink(std::string path) : path_(std::move(path)) {}
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    Condition Check() override;
    Condition Put(std::uint8_t byte) override;

private:
    bool Open();
    std::string path_;
    int fd_ = -1;
};

}  // namespace bios
