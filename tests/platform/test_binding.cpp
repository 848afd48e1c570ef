/*
 * Checks how the binding finds the platform and what happens when there is none. TestMachine
 * provides a resident platform that is already started, while a bare dos::Machine has none. In
 * that case Initialise returns 9000, but AttachToPlatform or a platform call prints a message and
 * ends the process with 255, so those cases run in a death test's child.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/dos/machine.h"
#include "src/platform/binding.h"
#include "src/platform/start.h"
#include "tests/support/machine.h"

namespace {

TEST(Binding, FindsTheResidentPlatformAndStartsIt) {
    test::TestMachine m;
    EXPECT_TRUE(m.platform().initialised);
    i16 width = 0, height = 0;
    GetDisplaySize(&width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    Terminate();
    EXPECT_FALSE(m.platform().initialised);
}

TEST(Binding, WithoutAResidentPlatformInitialiseGives9000) {
    dos::Machine machine;
    EXPECT_EQ(Initialise(), 9000);
}

TEST(Binding, CallingBeforeInitialisingEndsWith255) {
    dos::Machine machine;
    // Confirms that nothing was bound, so the call below has no platform to reach.
    ASSERT_EQ(Initialise(), 9000);
    // The message goes to standard output; the child sends it to standard error so
    // that the death test can see it.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            GetTickCount();
        },
        testing::ExitedWithCode(255), "^Stylink library not present or initialized\r\n$");
}

}  // namespace

namespace {

TEST(Binding, AModuleAttachesToTheRunningPlatformWithoutStartingItAgain) {
    test::TestMachine m;
    Terminate();
    m.platform().initialised = true;  // as the program left it
    AttachToPlatform();
    // A real call after attaching shows that the binding works, beyond the flag being left alone.
    EXPECT_EQ(GetScreenOrientation(), 0);
    EXPECT_TRUE(m.platform().initialised);
}

TEST(Binding, AModuleWithoutAPlatformEndsWith255) {
    dos::Machine machine;
    EXPECT_EXIT(
        {
            dup2(2, 1);
            AttachToPlatform();
        },
        testing::ExitedWithCode(255), "^Stylink library not present or initialized\r\n$");
}

}  // namespace
