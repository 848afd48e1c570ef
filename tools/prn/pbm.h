// Pages as binary PBM (P4) pictures: 1 = black, rows of whole bytes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/result.h"
#include "tools/prn/page.h"

namespace prn {

// Pages beyond this many dots are refused rather than written: a hostile stream
// must not fill the disk.
inline constexpr long long kMaxPageDots = 1LL << 28;

std::string PbmOf(const Page& page);
// The page into the file `path`, made or replaced.
Status WritePbm(const std::filesystem::path& path, const Page& page);
// The page onto an open stream (standard output), after what it holds already.
Status WritePbm(std::FILE* out, const Page& page);

}  // namespace prn
