// Code modules: the type-1 resource wrapped around a shared object, loaded into
// memory, called, and released with FreeBlock.
#include <gtest/gtest.h>

#include <vector>

#include "abi/bytes.h"
#include "host/stylink/errors.h"
#include "host/stylink/resources/modules.h"
#include "src/platform/events.h"
#include "src/platform/memory.h"
#include "src/platform/modules.h"
#include "src/platform/resources.h"
#include "tests/support/forms.h"
#include "tests/support/machine.h"

namespace {

// The module header's size, as its layout has it (read independently here).
constexpr std::size_t kModuleHeader = 16;

using test::Bytes;
using ControlEntry = u8 (*)(u16 message, u8* control, u8* event, u16* error);

// The loaded address is called directly as the module's control entry, then handed to FreeBlock as
// an ordinary block. It must not be called once it is released; the second FreeBlock passes it
// purely as an address, to show that the block is no longer known.
TEST(Modules, AGoodModuleLoadsAnswersAndIsReleasedByFreeBlock) {
    test::TestMachine m;
    const Bytes resource = test::ModuleResource(test::ReadBytes(VELUMARK_PROBE_MODULE));
    // Both rounds share one machine, so the second load also shows that the first release left
    // nothing behind that hinders loading the same module again.
    for (int round = 0; round < 2; ++round) {
        auto entry = stylink::LoadModuleImage(m.platform(), resource);
        ASSERT_TRUE(entry) << entry.error().message;
        const auto control = reinterpret_cast<ControlEntry>(*entry);

        u8 record[51] = {};
        // This word comes back at offset 17 of the event the module posts below, which ties that
        // event to this record.
        dos::Poke16(record, 8, 0x1234);
        dos::Poke16(record, 20, 1);
        u8 event[kEventRecordSize] = {};
        // Starting from 99 means the 0 expected after the call must have been written by the
        // module.
        u16 error = 99;
        EXPECT_EQ(control(0, record, event, &error), 1);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(record[23], 2) << "drawn with value 1";

        dos::Poke16(event, 0, 1);
        EXPECT_EQ(control(3, record, event, &error), 1) << "a pen down is handled";
        // Message 3 makes the module post an event. GetEvent takes it from the platform's queue,
        // so finding it there shows that the module's calls reach this same machine.
        u8 posted[kEventRecordSize];
        GetEvent(posted, &error);
        EXPECT_EQ(dos::Peek16(posted, 0), 9) << "the module posted through its own binding";
        EXPECT_EQ(dos::Peek16(posted, 17), 0x1234);

        FreeBlock(*entry, &error);
        EXPECT_EQ(error, 0) << "round " << round;
        FreeBlock(*entry, &error);
        EXPECT_EQ(error, stylink::kErrBadBlock) << "released twice";
    }
}

// Freeing the first copy before calling the second is the point of the order: if both shared one
// mapping, the second entry would be gone by the time it is called.
TEST(Modules, TwoCopiesOfOneModuleAreIndependent) {
    test::TestMachine m;
    const Bytes resource = test::ModuleResource(test::ReadBytes(VELUMARK_PROBE_MODULE));
    auto first = stylink::LoadModuleImage(m.platform(), resource);
    auto second = stylink::LoadModuleImage(m.platform(), resource);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    u16 error = 0;
    FreeBlock(*first, &error);
    EXPECT_EQ(error, 0);
    u8 record[51] = {};
    u8 event[kEventRecordSize] = {};
    EXPECT_EQ(reinterpret_cast<ControlEntry>(*second)(0, record, event, &error), 1) << "still loaded";
    FreeBlock(*second, &error);
    EXPECT_EQ(error, 0);
}

// Each case is derived from a sound resource and spoils one thing, so a refusal can be put down to
// that one check.
TEST(Modules, ResourcesThatAreNoLoadableModuleFail) {
    test::TestMachine m;
    const Bytes good = test::ModuleResource(test::ReadBytes(VELUMARK_PROBE_MODULE));
    Bytes notMz = good;
    notMz[0] = 'X';
    Bytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // The size word is set to the shortened length less the 16-byte header. It therefore agrees
    // with the resource again, and the refusal has to come from the incomplete image behind it.
    dos::Poke16(cut.data(), 10, static_cast<std::uint16_t>(cut.size() - kModuleHeader));
    Bytes sizeMismatch = good;
    dos::Poke16(sizeMismatch.data(), 10, dos::Peek16(good.data(), 10) + 1);
    Bytes relocations = good;
    dos::Poke16(relocations.data(), 2, 1);
    Bytes notElf = good;
    // The image follows the header, so this is byte 17 of the resource, the 'E' of the ELF
    // signature.
    notElf[kModuleHeader + 1] = 'X';
    const struct {
        const char* what;
        Bytes resource;
    } cases[] = {
        {"not MZ", notMz},
        {"cut short", cut},
        {"size word disagrees", sizeMismatch},
        {"relocations", relocations},
        {"no ELF image", notElf},
        {"no entry", test::ModuleResource(test::ReadBytes(VELUMARK_BLANK_MODULE))},
        {"header only", Bytes(good.begin(), good.begin() + kModuleHeader)},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        auto entry = stylink::LoadModuleImage(m.platform(), c.resource);
        ASSERT_FALSE(entry) << c.what;
        EXPECT_EQ(entry.error().code, stylink::kErrBadModule) << c.what;
    }
    // All the cases ran on this one machine; an empty list shows that no failed load stayed
    // registered.
    EXPECT_TRUE(m.platform().modules.loaded.empty());
}

}  // namespace

namespace {

// The first call has to come before OpenResourceFile, because the error depends on whether a file
// is open.
TEST(Modules, LoadModuleFailsForMissingIdsAndResourcesOfAnotherType) {
    test::TestMachine m;
    u16 error = 0;
    u16 type = 0;
    EXPECT_EQ(LoadModule(0x8009, &type, &error), nullptr);
    EXPECT_EQ(error, stylink::kErrNoResourceFile) << "no resource file open";

    OpenResourceFile(VELUMARK_BINARY, &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(LoadModule(0x7777, &type, &error), nullptr);
    EXPECT_EQ(error, stylink::kErrNoSuchResource);
    EXPECT_EQ(LoadModule(0x8035, &type, &error), nullptr) << "a form";
    EXPECT_EQ(error, stylink::kErrBadModule);
    // The type is reported even though the load is refused: 6 is a form, where a module has type
    // 1.
    EXPECT_EQ(type, 6);
}

}  // namespace
