/*
 * Points the critical-error vector at a far-memory stub tied to a registered callback; the handler
 * record carries what removal needs to undo this.
 */
#include "src/resources/filesel/critical_error.h"

#include <span>

#include "abi/bytes.h"
#include "host/dos/critical_error.h"
#include "host/dos/vectors.h"
#include "src/platform/memory.h"

namespace {

constexpr u16 kFailWithFileNotFound = 2;
constexpr u32 kStubBytes = 16;

}  // namespace

void InstallCriticalErrorHandler(CriticalErrorHandler* handler) {
    handler->previous = dos::GetVector(dos::kCriticalErrorVector);
    u16 error = 0;
    AllocMemory(kStubBytes, &handler->stub, &error);
    // Without a stub the system's path stays: the call fails with its own number.
    if (error != 0) return;
    const auto fail = [](std::span<const std::uint64_t>) -> std::uint64_t { return kFailWithFileNotFound; };
    handler->callback = dos::Current().RegisterCallback(fail);
    // The stub names its callback before the vector leads to it, so no error can arrive at an
    // unfilled stub.
    dos::call_stub::kCallback.Set(handler->stub, handler->callback);
    dos::SetVector(dos::kCriticalErrorVector, dos::FarAddressOf(handler->stub));
}

void RemoveCriticalErrorHandler(CriticalErrorHandler* handler) {
    // A null stub means installation stopped before touching the vector.
    if (handler->stub == nullptr) return;
    // The vector goes back first, while callback and stub still exist.
    dos::SetVector(dos::kCriticalErrorVector, handler->previous);
    dos::Current().UnregisterCallback(handler->callback);
    u16 error = 0;
    FreeMemory(&handler->stub, &error);
}
