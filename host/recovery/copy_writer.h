// Writes the recovery copies on a thread of its own: the program hands a copy over
// at rest and goes on at once, so a pen-down that comes meanwhile never waits for
// the disk. Each copy is written the careful way (dos::WriteFileAtomically), its
// side file first, so a kill at any moment leaves the last whole copy.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/recovery/copy_record.h"

namespace recovery {

class CopyWriter {
public:
    explicit CopyWriter(std::filesystem::path folder);
    // Finishes what is in hand first.
    ~CopyWriter();
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    // A copy of record.picture: it replaces this process's earlier copy once it is
    // whole, and a copy handed over while another still waits replaces that one.
    void Submit(CopyRecord record, std::vector<std::uint8_t> pcx);
    // This process's copy is no longer needed (the picture was saved, or the user
    // discarded it): it is removed once what is in hand is done.
    void Drop();
    // Adopts `copy`, a copy of a process that has gone whose picture this process
    // now holds: it is removed once this process's own copy is written, or the
    // picture saved or discarded.
    void Adopt(std::filesystem::path copy, std::filesystem::path side);
    // Waits until nothing is in hand.
    void Wait();
    // The DOS error of the write that failed first since the last question, and
    // when it failed (seconds since the epoch); nothing when none failed.
    struct Fault {
        std::uint16_t error;
        std::int64_t time;
    };
    std::optional<Fault> TakeFault();
    // The outcome of the last copy written: its file, or the DOS error that kept
    // it from the disk (the copy before it stays). Meant for after Wait.
    struct Written {
        std::uint16_t error = 0;
        std::filesystem::path copy;
    };
    Written LastWritten();

private:
    void Run();
    void DoneHereWithoutThread();
    void Write(const CopyRecord& record, const std::vector<std::uint8_t>& pcx);
    void RemoveOwn();
    void RemoveAdopted();

    const std::filesystem::path folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::optional<std::pair<CopyRecord, std::vector<std::uint8_t>>> waiting_;
    bool dropWaiting_ = false;
    bool busy_ = false;
    bool stop_ = false;
    std::optional<Fault> fault_;
    Written lastWritten_;
    // Owned by the thread: the stem this process's copy is under, and adopted copies.
    std::string ownStem_;
    std::vector<std::filesystem::path> adopted_;
    std::thread thread_;
};

}  // namespace recovery
