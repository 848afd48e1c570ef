// The DOS drive and directory services: the current drive, the current directory
// of each drive, changing directory, and reading a file's attributes. Drives are
// numbered from 0 = A where DOS takes the current drive's number, and from 1 = A
// where 0 means the current drive.
#pragma once

#include <cstdint>
#include <span>

namespace dos {

// Get current drive (int 21h 19h): 0 = A.
std::uint8_t GetCurrentDrive();

// Select drive (0Eh): makes `drive` (0 = A) current when it exists, and returns
// the number of drive letters there are (up to the last drive that exists, at
// least 5, as LASTDRIVE would give).
std::uint8_t SetCurrentDrive(std::uint8_t drive);

// Get current directory (47h) of `drive` (0 = current, 1 = A): the path without
// drive and leading backslash ("" at the root), NUL-terminated. Fails with 15
// for a drive that does not exist, 3 when the path does not fit `buffer` (DOS
// gives 64 bytes).
std::uint16_t GetCurrentDirectory(std::uint8_t drive, std::span<char> buffer);

// Change directory (3Bh) of the path's drive (the current drive unless it names
// one). Fails with 3 when the path is no directory.
std::uint16_t ChangeDirectory(const char* path);

// Get file attributes (4300h). A drive's root ("C:\") reads as a directory when
// its host directory can be reached. Fails with 2 (no such file) or 3.
std::uint16_t GetFileAttributes(const char* path, std::uint16_t* attributes);

// Set file attributes (4301h) of a file: only the read-only bit has a host
// meaning (the owner's write permission); the others are accepted and kept by
// nothing. Fails with 2, 3, or 5 for a directory or a volume or directory bit.
std::uint16_t SetFileAttributes(const char* path, std::uint16_t attributes);

}  // namespace dos
