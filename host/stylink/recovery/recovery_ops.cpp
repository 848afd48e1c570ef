// Recovery copies: the program hands over, at rest, the picture as a save would
// write it, and asks at start-up whether a copy of an ended run waits for it.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "abi/recovery.h"
#include "host/dos/errors.h"
#include "host/dos/paths.h"
#include "host/dos/process.h"
#include "host/recovery/folder.h"
#include "host/settings.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"

namespace stylink {

namespace {

// The picture's host path (for one without a name, the start folder).
std::filesystem::path PictureKey(const Platform& p, const char* picture, bool unnamed) {
    if (unnamed) return p.recovery.startFolder;
    auto r = dos::ResolvePath(picture);
    // An empty result tells the callers that the picture has no place on the host.
    if (!r) return {};
    std::error_code ec;
    auto absolute = std::filesystem::absolute(r->host, ec);
    // Normalised so that two spellings of one path, such as /a/b/../c and /a/c, give equal keys.
    // This works on the text alone and does not resolve links.
    return ec ? r->host : absolute.lexically_normal();
}

// Writes local time as "HH:MM", so `text` needs at least 6 bytes with the terminator.
void FormatClock(std::int64_t seconds, char* text, std::size_t size) {
    const std::time_t t = seconds;
    std::tm local{};
    localtime_r(&t, &local);
    std::strftime(text, size, "%H:%M", &local);
}

// Being asked is itself the news that changes exist, so the display is told before the early
// return. With an interval of 60000 and a first change at tick 5000, a copy is due from tick
// 65000; an interval of 0 turns copies off.
std::uint8_t RecoveryDue(Platform& p, std::uint32_t firstChangeTick) {
    // The program asks only while the picture has changes not saved.
    p.display.UnsavedChanges(true, {});
    if (p.recovery.folder.empty() || p.recovery.intervalMs == 0) return 0;
    return p.display.NowMs() - firstChangeTick >= p.recovery.intervalMs ? 1 : 0;
}

// Hands the copy to the writer (and the display, which may offer it); false when
// copies are off or the picture has no place on the host.
bool SubmitCopy(Platform& p, const char* picture, std::uint8_t unnamed, const std::uint8_t* pcx, std::uint32_t size) {
    // The display gets the picture even when copies are off.
    p.display.UnsavedChanges(true, std::span(pcx, size));
    if (p.recovery.folder.empty()) return false;
    recovery::CopyRecord record{.picture = PictureKey(p, picture, unnamed != 0),
                                .unnamed = unnamed != 0,
                                .time = static_cast<std::int64_t>(std::time(nullptr)),
                                .pid = getpid(),
                                .started = recovery::ProcessStart(getpid())};
    if (record.picture.empty()) return false;
    // Made at the first copy. A true result therefore guarantees that `writer` exists, and the
    // callers use it without a check.
    if (!p.recovery.writer) p.recovery.writer = std::make_unique<recovery::CopyWriter>(p.recovery.folder);
    // The bytes are copied, because the caller's buffer need not outlive this call while the
    // writer may still be at work.
    p.recovery.writer->Submit(std::move(record), std::vector<std::uint8_t>(pcx, pcx + size));
    return true;
}

void KeepRecoveryCopy(Platform& p, const char* picture, std::uint8_t unnamed, const std::uint8_t* pcx,
                      std::uint32_t size) {
    // SubmitCopy stands first because Wait needs the writer it makes. Normally the write is left
    // to finish by itself; a scripted run or a pending end signal waits for it.
    if (SubmitCopy(p, picture, unnamed, pcx, size) && (p.recovery.waitForWrites || dos::EndSignal() != 0))
        p.recovery.writer->Wait();
}

// Called when the picture has no more unsaved changes to protect. The writer's own copy is dropped
// in either case, but copies set aside as Kept go only if the picture was really saved.
void DropRecoveryCopy(Platform& p, const char* picture, std::uint8_t unnamed, std::uint8_t saved) {
    p.display.UnsavedChanges(false, {});
    if (p.recovery.folder.empty()) return;
    if (p.recovery.writer) {
        p.recovery.writer->Drop();
        if (p.recovery.waitForWrites) p.recovery.writer->Wait();
    }
    if (!saved) return;
    // A copy the user declined at start-up is kept until the picture is saved.
    const auto key = PictureKey(p, picture, unnamed != 0);
    // Damaged copies and those without a readable record are left alone, and `record` is tested
    // before it is dereferenced.
    for (const auto& copy : recovery::ListCopies(p.recovery.folder))
        if (copy.kind == recovery::CopyKind::Kept && copy.record && recovery::IsOf(*copy.record, key, unnamed != 0))
            recovery::Remove(copy);
}

std::string_view Reason(std::uint16_t error) {
    switch (error) {
        case dos::kErrDiskFull: return "disk full";
        case dos::kErrAccessDenied: return "access denied";
        case dos::kErrPathNotFound: return "no folder";
        default: return "write error";
    }
}

// Returns 0 and leaves `text` untouched when there is no fault to tell. Otherwise the message is
// cut to `size`, terminator included, and the error code is returned.
std::uint16_t TakeRecoveryFault(Platform& p, char* text, std::uint16_t size) {
    if (!p.recovery.writer || size == 0) return 0;
    const auto fault = p.recovery.writer->TakeFault();
    if (!fault) return 0;
    char clock[8];
    FormatClock(fault->time, clock, sizeof clock);
    const std::string_view reason = Reason(fault->error);
    std::snprintf(text, size, "Warning: No recovery copy since %s (%.*s).", clock, static_cast<int>(reason.size()),
                  reason.data());
    return fault->error;
}

// Unlike KeepRecoveryCopy this waits for the write in every case, since its message must state the
// outcome.
std::uint16_t KeepLastRecoveryCopy(Platform& p, const char* picture, std::uint8_t unnamed, const std::uint8_t* pcx,
                                   std::uint32_t size, char* text, std::uint16_t textSize) {
    // The error that stands when SubmitCopy refuses, so copies turned off or a picture without a
    // path read as "no folder".
    recovery::CopyWriter::Written written{dos::kErrPathNotFound, {}};
    if (SubmitCopy(p, picture, unnamed, pcx, size)) {
        p.recovery.writer->Wait();
        written = p.recovery.writer->LastWritten();
    }
    // No room for a message, but the copy has been submitted all the same and its result is
    // returned.
    if (textSize == 0) return written.error;
    if (written.error == 0) {
        std::snprintf(text, textSize, "Unsaved changes are kept in the recovery copy %s.", written.copy.c_str());
    } else {
        const std::string_view reason = Reason(written.error);
        std::snprintf(text, textSize, "Warning: No recovery copy of the unsaved changes (%.*s).",
                      static_cast<int>(reason.size()), reason.data());
    }
    return written.error;
}

// A null result with `*error` 0 means nothing to offer; with another value, a copy was found but
// could not be opened. On success the open stream goes to the caller, `when` receives 6 bytes
// ("HH:MM" and terminator), and the copy is remembered for SettleRecoveryCopy.
void* FindRecoveryCopy(Platform& p, const char* picture, std::uint8_t unnamed, char* when, std::uint16_t* error) {
    *error = 0;
    // Forgets an earlier offer first, so that a search that finds nothing cannot leave the old
    // copy to be settled.
    p.recovery.offered.reset();
    if (p.recovery.folder.empty()) return nullptr;
    const auto key = PictureKey(p, picture, unnamed != 0);
    if (key.empty()) return nullptr;
    auto copy = recovery::CopyToOffer(p.recovery.folder, key, unnamed != 0);
    if (!copy) return nullptr;
    std::FILE* stream = std::fopen(copy->copy.c_str(), "rb");
    if (stream == nullptr) {
        *error = dos::ErrorFromErrno(errno);
        return nullptr;
    }
    FormatClock(copy->record->time, when, 6);
    p.recovery.offered = std::move(copy);
    return stream;
}

// Ends the offer made by FindRecoveryCopy. A taken copy passes to the writer, a damaged one is set
// aside as Damaged, and any other outcome sets it aside as Kept, where DropRecoveryCopy finds it
// after a save.
void SettleRecoveryCopy(Platform& p, std::uint16_t outcome) {
    if (!p.recovery.offered) return;
    const recovery::StoredCopy copy = std::move(*p.recovery.offered);
    // Moving the value out leaves the optional engaged, so it is reset explicitly; a second call
    // then does nothing.
    p.recovery.offered.reset();
    if (outcome == recovery_outcome::kTaken) {
        if (!p.recovery.writer) p.recovery.writer = std::make_unique<recovery::CopyWriter>(p.recovery.folder);
        p.recovery.writer->Adopt(copy.copy, copy.side);
        return;
    }
    const auto moved = recovery::SetAside(
        copy, outcome == recovery_outcome::kDamaged ? recovery::CopyKind::Damaged : recovery::CopyKind::Kept);
    // An empty `moved` makes the message name the copy's former path.
    if (outcome == recovery_outcome::kDamaged)
        std::fprintf(stderr, "velumark: the recovery copy of %s does not read; it is kept as %s\n",
                     copy.record->picture.c_str(), moved.empty() ? copy.copy.c_str() : moved.c_str());
}

}  // namespace

// The current folder is recorded here as the key of unnamed pictures, so a later change of folder
// does not alter which copies belong to them. The interval keeps its default unless the setting
// has a value; "30" becomes 30000 ms.
void ConfigureRecovery(Platform& p, bool scripted) {
    p.recovery.waitForWrites = scripted;
    p.recovery.folder = recovery::RecoveryFolder(scripted);
    std::error_code ec;
    p.recovery.startFolder = std::filesystem::current_path(ec);
    // The value's form was checked at start: a bad line of the settings file is
    // skipped, a bad variable refused.
    if (const auto seconds = host::settings::Get("STYLINK_RECOVERY_SECONDS"); seconds && !seconds->empty())
        p.recovery.intervalMs = static_cast<std::uint32_t>(std::strtoul(seconds->c_str(), nullptr, 0) * 1000);
}

// Blocks until the writer has finished its work; without a writer no copy was ever submitted or
// adopted.
void FinishRecovery(Platform& p) {
    if (p.recovery.writer) p.recovery.writer->Wait();
}

void RegisterRecoveryOps(OpTable& t) {
    t.Add<op::RecoveryDue>(RecoveryDue);
    t.Add<op::KeepRecoveryCopy>(KeepRecoveryCopy);
    t.Add<op::DropRecoveryCopy>(DropRecoveryCopy);
    t.Add<op::TakeRecoveryFault>(TakeRecoveryFault);
    t.Add<op::FindRecoveryCopy>(FindRecoveryCopy);
    t.Add<op::SettleRecoveryCopy>(SettleRecoveryCopy);
    t.Add<op::KeepLastRecoveryCopy>(KeepLastRecoveryCopy);
}

}  // namespace stylink
