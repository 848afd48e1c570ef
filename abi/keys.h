// The keys as the platform reports them in a key event: a character key by its
// character code, any other key by its PC keyboard scan code with the event's
// non-character word set. A key value puts both in one word (scan code + 256),
// which is how menu shortcuts name keys. Used by the program, the platform and
// the resource builder alike, so it depends on nothing else.
#pragma once

#include <cstdint>

// Character codes.
inline constexpr std::uint16_t kKeyBackspace = 8;
inline constexpr std::uint16_t kKeyTab = 9;
inline constexpr std::uint16_t kKeyEnter = 13;
inline constexpr std::uint16_t kKeyEsc = 27;

// Scan codes of the non-character keys.
inline constexpr std::uint16_t kScanF1 = 0x3B;  // F2 to F10 follow it
inline constexpr std::uint16_t kScanHome = 0x47;
inline constexpr std::uint16_t kScanUp = 0x48;
inline constexpr std::uint16_t kScanPageUp = 0x49;
inline constexpr std::uint16_t kScanLeft = 0x4B;
inline constexpr std::uint16_t kScanRight = 0x4D;
inline constexpr std::uint16_t kScanEnd = 0x4F;
inline constexpr std::uint16_t kScanDown = 0x50;
inline constexpr std::uint16_t kScanPageDown = 0x51;
inline constexpr std::uint16_t kScanInsert = 0x52;
inline constexpr std::uint16_t kScanDelete = 0x53;

// The scan code of function key Fn, n = 1..10.
inline constexpr std::uint16_t ScanF(int n) { return static_cast<std::uint16_t>(kScanF1 + n - 1); }

// Scan codes of the letter keys A..Z, which Alt plus a letter reports.
inline constexpr std::uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Key values: the character code, or kScanKey + the scan code.
inline constexpr std::uint16_t kScanKey = 0x0100;
inline constexpr std::uint16_t ScanKeyValue(std::uint16_t scan) { return static_cast<std::uint16_t>(kScanKey + scan); }
inline constexpr std::uint16_t AltKeyValue(char letter) { return ScanKeyValue(kLetterScanCodes[letter - 'A']); }
