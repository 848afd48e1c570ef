// The platform's far entry: operation numbers, argument counts, and handles that are
// no blocks.
#include <gtest/gtest.h>

#include "host/dos/memory.h"
#include "host/stylink/errors.h"
#include "host/stylink/optable.h"
#include "src/platform/binding.h"
#include "src/platform/memory.h"
#include "tests/support/machine.h"

namespace {

constexpr std::uint64_t kFailed = stylink::kCallFailed;

TEST(Dispatch, UnknownNumbersAndWrongArgumentCountsReachNoHandler) {
    test::TestMachine m;
    // Without this the first bad call would end the process, as the next test shows, instead of
    // returning kFailed with a message on stderr.
    m.platform().strict = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CallPlatform(0xff, {}), kFailed);
    EXPECT_EQ(CallPlatform(0x0c, {1, 2}), kFailed) << "GetTickCount takes no arguments";
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("operation 0xff is not available"), std::string::npos) << err;
    EXPECT_NE(err.find("takes 0 arguments, got 2"), std::string::npos) << err;
}

TEST(Dispatch, StrictModeEndsTheProcessOnAnUnknownNumber) {
    // EXPECT_EXIT runs the statement in a child process, so the machine is built inside it. Strict
    // mode is not set here: it is what a TestMachine starts with.
    EXPECT_EXIT(
        {
            test::TestMachine m;
            CallPlatform(0xff, {});
        },
        testing::ExitedWithCode(3), "strict mode");
}

TEST(Dispatch, FreeingForeignOrFreedBlocksIsAnErrorCode) {
    test::TestMachine m;
    u16 error = 0;
    void* block = nullptr;
    AllocMemory(100, &block, &error);
    ASSERT_EQ(error, 0);
    ASSERT_NE(block, nullptr);

    int local = 0;
    // The pointer 16 bytes in is the hard case: it lies on a paragraph boundary, so it has a
    // proper segment, yet no block starts there.
    const struct {
        const char* what;
        void* pointer;
    } cases[] = {
        {"a host pointer", &local},
        {"inside a block", static_cast<u8*>(block) + 16},
        {"null", nullptr},
    };
    for (const auto& c : cases) {
        FreeBlock(c.pointer, &error);
        EXPECT_EQ(error, stylink::kErrBadBlock) << c.what;
    }
    FreeBlock(block, &error);
    EXPECT_EQ(error, 0);
    FreeBlock(block, &error);
    EXPECT_EQ(error, stylink::kErrBadBlock) << "freed twice";
    // FreeMemory takes the address of the pointer, and block still holds the address freed above.
    FreeMemory(&block, &error);
    EXPECT_EQ(error, stylink::kErrBadBlock);
}

TEST(Dispatch, AllocatingMoreThanFarMemoryHoldsFailsWithEight) {
    test::TestMachine m;
    u16 error = 0;
    // Starts as something other than null, so that the null below can only come from AllocMemory.
    // The request is for 2 MiB, more than the 1 MiB that segments can reach.
    void* block = reinterpret_cast<void*>(1);
    AllocMemory(2u << 20, &block, &error);
    EXPECT_EQ(error, 8);
    EXPECT_EQ(block, nullptr);
}

}  // namespace
