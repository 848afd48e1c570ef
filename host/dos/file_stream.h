// The program's files: C streams opened on DOS paths, and the careful save. Failures give DOS error numbers (errors.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace dos {

// The console device. Opened for reading, "CON" gives the bytes handed to
// SetConsoleInput (standard input, read in whole at start when the picture comes
// from there), from the first byte at each open; with nothing handed over, or
// opened for writing, it is access denied: a save never goes to the terminal.
inline constexpr char kConsole[] = "CON";
void SetConsoleInput(std::string bytes);

// fopen on the host file a DOS path names, or on the console device. Modes are fopen's; opening a missing
// file for writing creates it under the name the path gives (in lower case, or as
// the host name it was handed to the program with). Null with *error = 2 (no such
// file), 3 (path not found, or no DOS name), 4 (too many open files) or 5
// (access denied: a directory, a FIFO or device, or writing a read-only file).
std::FILE* OpenStream(const char* dosPath, const char* mode, std::uint16_t* error);

// The DOS error of the stream operation that just failed, from the host's errno;
// 0 when the host gave no reason (a stream that merely ended).
std::uint16_t StreamError();

// Saves `size` bytes as the whole file a DOS path names, the careful way
// (WriteFileAtomically): a failed save leaves the file as it was. A target that is
// a symbolic link stays one, and the file it names is replaced. Fails with 5 when
// the target is read-only, a directory, a FIFO or a device; 3 when its folder is
// not there; 39 when the disk is full.
std::uint16_t SaveFile(const char* dosPath, const void* bytes, std::size_t size);

}  // namespace dos
