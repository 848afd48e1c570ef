/*
 * Holds one flush function for the whole process; while it is null, flushing reports success at
 * once.
 */
#include "host/dos/storage_flush.h"

#include "host/dos/errors.h"

namespace dos {

namespace {

StorageFlush storageFlush = nullptr;

}  // namespace

void SetStorageFlush(StorageFlush flush) { storageFlush = flush; }

std::uint16_t FlushStorage() { return storageFlush == nullptr || storageFlush() ? 0 : kErrWriteFault; }

}  // namespace dos
