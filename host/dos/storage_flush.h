// Where the drives' files live in a store written apart from them (a web page's
// browser storage, which holds what the page's file system had at its last
// flush), a file is kept only once the store is flushed. The backend that has
// such a store says how to flush it; natively there is none, and a file is on
// the disk once its folder is synced.
#pragma once

#include <cstdint>

namespace dos {

// Flushes the store; false when it could not be written.
using StorageFlush = bool (*)();
void SetStorageFlush(StorageFlush flush);

// 0 once the store holds every file written so far, or when there is no store;
// kErrWriteFault when it could not be written.
std::uint16_t FlushStorage();

}  // namespace dos
