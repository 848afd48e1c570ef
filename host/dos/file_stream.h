// The program's files: C streams opened on DOS paths, and the few file services
// a careful save needs. Failures give DOS error numbers (errors.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace dos {

// fopen on the host file a DOS path names. Modes are fopen's; opening a missing
// file for writing creates it under the name the path gives (in lower case, or as
// the host name it was handed to the program with). Null with *error = 2 (no such
// file), 3 (path not found, or no DOS name), 4 (too many open files) or 5
// (access denied: a directory, a FIFO or device, or writing a read-only file).
std::FILE* OpenStream(const char* dosPath, const char* mode, std::uint16_t* error);

// The DOS error of the stream operation that just failed, from the host's errno;
// 0 when the host gave no reason (a stream that merely ended).
std::uint16_t StreamError();

// Commit file (int 21h 68h): the stream's buffers written out and the file's data
// on the disk. Returns the DOS error, 0 on success.
std::uint16_t CommitStream(std::FILE* stream);

// Create unique file (5Ah): a new empty file with a name of its own in the DOS
// directory `directory` ("" is the current directory), opened "wb". Its DOS path,
// `directory` with a separator and a name of 8 characters, goes into `path`
// (`pathSize` bytes). Null with the DOS error; 3 when the path does not fit.
std::FILE* CreateUniqueStream(const char* directory, char* path, std::size_t pathSize, std::uint16_t* error);

// Rename file (56h), except that an existing target is replaced, at once and
// keeping its permissions, so that no moment has neither file; a target that is
// a symbolic link stays one, and the file it names is replaced (on another host
// file system, by a whole copy made beside it first). Otherwise both must be on
// the same host file system. Fails with 5 when the target is read-only, a
// directory, a FIFO or a device; 2, 3, 17.
std::uint16_t RenameFile(const char* from, const char* to);

// Delete file (41h): 2, 3, 5 (also for a directory, a FIFO or a device).
std::uint16_t DeleteFile(const char* path);

}  // namespace dos
