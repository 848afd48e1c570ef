// Disk errors and vector 24h: a drive whose host directory is gone fails every
// service that reaches it, through the handler a program installed if there is
// one, without one with "drive not ready".
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "abi/bytes.h"
#include "host/dos/critical_error.h"
#include "host/dos/directories.h"
#include "host/dos/errors.h"
#include "host/dos/file_stream.h"
#include "host/dos/find.h"
#include "host/dos/memory.h"
#include "host/dos/vectors.h"
#include "tests/support/drives.h"

namespace {

struct Service {
    const char* what;
    std::function<std::uint16_t()> call;
};

std::vector<Service> ServicesOnD(std::uint8_t* area) {
    return {
        {"get attributes",
         [] {
             std::uint16_t a = 0;
             return dos::GetFileAttributes("D:\\", &a);
         }},
        {"change directory", [] { return dos::ChangeDirectory("D:\\"); }},
        {"find first",
         [area] {
             dos::SetTransferArea(area);
             return dos::FindFirst("D:\\*.*", dos::kAttrDirectory);
         }},
        {"open",
         [] {
             std::uint16_t e = 0;
             if (std::FILE* f = dos::OpenStream("D:\\CAT.PCX", "wb", &e)) std::fclose(f);
             return e;
         }},
    };
}

TEST(CriticalError, AGoneDriveFailsThroughTheHandlerOfVector24h) {
    dos::Machine machine;
    test::TestDrives drives;
    std::filesystem::remove_all(drives.d());
    std::array<std::uint8_t, transfer_area::kBytes> area{};

    for (const Service& s : ServicesOnD(area.data())) EXPECT_EQ(s.call(), dos::kErrDriveNotReady) << s.what;

    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    const std::uint16_t id = machine.RegisterCallback([&calls](std::span<const std::uint64_t> args) -> std::uint64_t {
        calls.emplace_back(args[0], args[1]);
        return dos::kErrFileNotFound;
    });
    std::uint16_t error = 0;
    const dos::Segment stub = dos::AllocMemory(16, &error);
    dos::Poke16(dos::FarPointer(stub), 0, id);
    dos::SetVector(dos::kCriticalErrorVector, {stub, 0});
    for (const Service& s : ServicesOnD(area.data())) {
        calls.clear();
        EXPECT_EQ(s.call(), dos::kErrFileNotFound) << s.what;
        EXPECT_EQ(calls, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{dos::kErrDriveNotReady, 3}})) << s.what;
    }

    // A drive that is there never calls it, and neither does one that does not exist.
    calls.clear();
    std::uint16_t attributes = 0;
    EXPECT_EQ(dos::GetFileAttributes("C:\\", &attributes), 0);
    EXPECT_NE(dos::GetFileAttributes("Q:\\", &attributes), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
