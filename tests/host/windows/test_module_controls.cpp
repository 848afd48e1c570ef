// Controls whose form names a code module: the platform loads the module when the
// form opens, has it draw the control and hands it the control's events
// (message 3), and releases it when the form closes. And forms that are damaged
// inside a sound resource file.
#include <gtest/gtest.h>

#include "abi/bytes.h"
#include "host/stylink/errors.h"
#include "host/stylink/platform.h"
#include "src/platform/controls.h"
#include "src/platform/events.h"
#include "src/platform/records.h"
#include "src/platform/resources.h"
#include "src/platform/windows.h"
#include "tests/support/forms.h"
#include "tests/support/machine.h"
#include "tests/support/run.h"

namespace {

// The tests write a small program file into a temporary directory, open it with OpenResourceFile,
// then open forms from it with OpenForm. What the wrappers return is compared with the lists of
// loaded modules and open windows kept by the test machine's platform. The resource file has to be
// open before a form is, because the form and the module it names are looked up by id.
constexpr u16 kForm = 0x7000;
constexpr u16 kModule = 0x7001;

// The control's state byte serves as the witness for drawing: 0 before ShowWindow and 2 after it.
TEST(ModuleControls, TheModuleDrawsItsControlAndTakesItsEvents) {
    test::TempDir dir;
    const test::Bytes form = test::CompileFormText(dir.path(),
                                                   "window 100 100 200 100 style 0x0029\n"
                                                   "control 0x7002 10 10 40 20 style 1 module 0x7001\n"
                                                   "control 0x7003 60 10 40 20 style 1 caption \"Plain\"\n");
    // Only control 0x7002 names module 0x7001. Control 0x7003 names none, so opening the form must
    // load exactly one module.
    const resfile::Resource resources[] = {
        {kForm, resfile::ResourceType::Form, form},
        {kModule, resfile::ResourceType::Module, test::ModuleResource(test::ReadBytes(VELUMARK_PROBE_MODULE))}};
    const auto program = test::WriteProgramFile(dir.path(), resources);

    // The window at (100, 100): the module's control at (10, 10, 40, 20).
    test::TestMachine m("tap 120 115\n");
    u16 error = 0;
    OpenResourceFile(program.c_str(), &error);
    ASSERT_EQ(error, 0);
    const u16 w = OpenForm(kForm, &error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(m.platform().modules.loaded.size(), 1u) << "loaded with the form";

    u8* control = GetControlRecord(w, GetControlHandle(w, 0x7002));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ControlState(control), 0) << "not drawn yet";
    // The value has to be set before the window is shown, since the module works it into the state
    // as it draws: 1 + 1 = 2.
    SetControlValue(control, 1);
    ShowWindow(w, 1, 1);
    EXPECT_EQ(ControlState(control), 2) << "the module drew it (state = 1 + value)";

    u8 event[kEventRecordSize];
    // The tap at screen (120, 115) is (20, 15) inside the window, which the control covers from
    // (10, 10) to (49, 29). DefaultEvent passes the pen-down on, and only then is there an
    // activation for GetEvent to fetch.
    ASSERT_EQ(test::NextEvent(event), kPenDown);
    DefaultEvent(event, &error);
    GetEvent(event, &error);
    EXPECT_EQ(EventTypeOf(event), kControlActivated) << "posted by the module through its own binding";
    EXPECT_EQ(EventControl(event), 0x7002);

    CloseForm(w);
    EXPECT_TRUE(m.platform().modules.loaded.empty()) << "released with the form";
}

TEST(ModuleControls, ADamagedFormInTheResourceFileIsAnErrorCode) {
    // The header's list count lies at 16 and its control list pointer at 24.
    test::TempDir dir;
    const test::Bytes good = test::CompileForm("select_file.txt");
    test::Bytes counts = good;
    dos::Poke16(counts.data(), 16, 0x4000);
    test::Bytes pointer = good;
    dos::Poke16(pointer.data(), 24, 0xFFF0);
    const resfile::Resource resources[] = {{0x7010, resfile::ResourceType::Form, counts},
                                           {0x7011, resfile::ResourceType::Form, pointer},
                                           {0x7012, resfile::ResourceType::Form, {good.begin(), good.begin() + 79}}};
    const auto program = test::WriteProgramFile(dir.path(), resources);
    test::TestMachine m;
    u16 error = 0;
    OpenResourceFile(program.c_str(), &error);
    ASSERT_EQ(error, 0);
    for (u16 id : {0x7010, 0x7011, 0x7012}) {
        EXPECT_EQ(OpenForm(id, &error), 0);
        EXPECT_EQ(error, stylink::kErrBadForm) << std::hex << id;
    }
    EXPECT_TRUE(m.platform().windows.open.empty());
}

}  // namespace
