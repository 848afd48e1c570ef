// Form windows through the program's wrappers: opening the shipped forms, their
// records and ids, showing, hiding and selecting, closing.
#include <gtest/gtest.h>

#include "abi/bytes.h"
#include "host/dos/vectors.h"
#include "host/stylink/errors.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/stack.h"
#include "src/platform/controls.h"
#include "src/platform/events.h"
#include "src/platform/fields.h"
#include "src/platform/lists.h"
#include "src/platform/ports.h"
#include "src/platform/records.h"
#include "src/platform/resources.h"
#include "src/platform/windows.h"
#include "tests/support/machine.h"

namespace {

// The records read at literal offsets, as a check of their layout independent of
// the fields the code reads them through.
Rect RectAt(const u8* record, std::size_t offset) {
    // Four signed words in a row give x, y, width and height, so a rectangle at offset 8 takes up
    // bytes 8 to 15.
    return {dos::PeekI16(record, offset), dos::PeekI16(record, offset + 2), dos::PeekI16(record, offset + 4),
            dos::PeekI16(record, offset + 6)};
}
// The two words of the pointer are read one at a time, so it may lie at an odd offset, as a
// control's caption pointer does at 25. A form without a title has to come out of this as nullptr.
void* FarPointerAt(const u8* record, std::size_t offset) {
    return dos::Resolve(layout::FarPointer{dos::Peek16(record, offset), dos::Peek16(record, offset + 2)});
}

// The base class is constructed first, so the machine already exists when the body opens the
// resource file.
struct Machine : test::TestMachine {
    Machine() {
        u16 error = 0;
        OpenResourceFile(VELUMARK_BINARY, &error);
        EXPECT_EQ(error, 0);
    }
    // EXPECT is used because the ASSERT macros need a function returning void. A failed open is
    // therefore recorded and the test goes on with whatever handle came back.
    u16 Open(u16 form) {
        u16 error = 0;
        const u16 w = OpenForm(form, &error);
        EXPECT_EQ(error, 0) << std::hex << form;
        EXPECT_NE(w, 0) << std::hex << form;
        return w;
    }
};

TEST(Windows, EachFormOpensAndReportsItsIds) {
    Machine m;
    const struct {
        u16 form;
        std::vector<u16> controls, fields, lists;
    } cases[] = {
        {0x800E, {0x800F, 0x801B, 0x801C, 0x801F, 0x8020, 0x8027, 0x8028, 0x802D, 0x802E, 0x802F}, {}, {}},
        {0x8032, {0x8033}, {}, {}},
        {0xE890, {0xE88F}, {}, {}},
        {0x0BBE, {0x0BC0, 0x0BB9, 0x0BB8}, {0x0BBB, 0x0BBC, 0x0BBF}, {0x0BBD, 0x0BBA}},
        {0x8035, {0x8033, 0x8038}, {0x8036, 0x8037}, {}},
    };
    // The windows are left open from one case to the next, so the later lookups run with several
    // forms open. Control 0x8033 occurs in both 0x8032 and 0x8035, which means an id has to be
    // looked up within its window.
    for (const auto& c : cases) {
        const u16 w = m.Open(c.form);
        EXPECT_EQ(GetFormId(w), c.form);
        EXPECT_EQ(FindFormWindow(c.form), w);
        for (u16 id : c.controls) {
            // The path is id to handle to record, and the id read back from the record shows that
            // the handle led to the right control. Fields and lists are only checked for having a
            // record.
            const u16 h = GetControlHandle(w, id);
            ASSERT_NE(h, 0) << std::hex << c.form << " control " << id;
            const u8* record = GetControlRecord(w, h);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(ControlId(record), id);
        }
        for (u16 id : c.fields) EXPECT_NE(GetFieldRecord(w, GetFieldHandle(w, id)), nullptr) << std::hex << id;
        for (u16 id : c.lists) EXPECT_NE(GetListRecord(w, GetListHandle(w, id)), nullptr) << std::hex << id;
        // An id the form does not contain gives handle 0, so 0 can serve as the sign for "not
        // found".
        EXPECT_EQ(GetControlHandle(w, 0x1234), 0);
        EXPECT_EQ(GetFieldHandle(w, 0x1234), 0);
        EXPECT_EQ(GetListHandle(w, 0x1234), 0);
    }
}

TEST(Windows, TheWindowRecordHasThePortLayoutAndTheTitle) {
    Machine m;
    const u16 w = m.Open(0x8035);
    const u8* record = GetWindowInfo(w);
    ASSERT_NE(record, nullptr) << "a window is a port to GetWindowInfo";
    // Offset 4 holds the segment of the pixels. A window has none of its own: it shares the
    // screen's and is set apart by its rectangle at offset 8.
    EXPECT_EQ(dos::Peek16(record, 4), dos::Peek16(GetWindowInfo(GetScreenPort()), 4)) << "the screen's pixels";
    EXPECT_EQ(dos::Peek16(record, 6) & 0x0008, 0x0008);
    const Rect r = RectAt(record, 8);
    EXPECT_EQ(r.x, 206);
    EXPECT_EQ(r.y, 121);
    EXPECT_EQ(r.width, 224);
    EXPECT_EQ(r.height, 144);
    // The text is compared by the length stored at offset 36, so the test does not depend on a
    // terminator after it.
    const auto* title = static_cast<const char*>(FarPointerAt(record, 32));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(title, dos::Peek16(record, 36)), "Canvas Size");

    const u8* ok = GetControlRecord(w, GetControlHandle(w, 0x8033));
    const auto* caption = static_cast<const char*>(FarPointerAt(ok, 25));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(std::string(caption, dos::Peek16(ok, 29)), "Ok");
    // Relative to the window's origin: with the window at (206, 121), the button at (160, 109)
    // appears at (366, 230) on the screen.
    const Rect okRect = RectAt(ok, 0);
    EXPECT_EQ(okRect.x, 160) << "in window coordinates";
    EXPECT_EQ(okRect.y, 109);

    const u16 help = m.Open(0x8032);
    EXPECT_EQ(FarPointerAt(GetWindowInfo(help), 32), nullptr) << "no title";
}

TEST(Windows, OpenFormFailsWithACodeForMissingAndForeignResources) {
    Machine m;
    const struct {
        u16 id;
        u16 code;
    } cases[] = {{0x7777, stylink::kErrNoSuchResource}, {0x8004, stylink::kErrBadForm}, {0xE88E, stylink::kErrBadForm}};
    for (const auto& c : cases) {
        // Reset for each case, so a code left by the case before cannot satisfy the check.
        u16 error = 0;
        EXPECT_EQ(OpenForm(c.id, &error), 0);
        EXPECT_EQ(error, c.code) << std::hex << c.id;
    }
    // Form 0x8032 is in the resource file, but the lookup goes by open windows, so it finds
    // nothing here.
    EXPECT_EQ(FindFormWindow(0x8032), 0) << "not open";
}

TEST(Windows, ShowHideAndSelectKeepTheActiveWindowAndTheOrder) {
    Machine m;
    stylink::Platform& p = m.platform();
    const u16 canvas = m.Open(0x800E);
    const u16 help = m.Open(0x8032);
    ShowWindow(canvas, 1, 1);
    EXPECT_EQ(p.windows.active, canvas);
    ShowWindow(help, 1, 1);
    EXPECT_EQ(p.windows.active, help);
    // The point (100, 100) lies in both windows, so the answer depends on their order and on
    // whether they are shown.
    EXPECT_EQ(stylink::WindowAt(p, 100, 100), help) << "help lies over the canvas";
    Rect outer{};
    GetWindowRect(help, &outer);
    EXPECT_EQ(outer.x, 84) << "the frame is outside the window's rectangle";
    EXPECT_EQ(outer.width, 468);

    HideWindow(help);
    EXPECT_EQ(p.windows.active, canvas) << "the front-most shown window is active again";
    EXPECT_EQ(stylink::WindowAt(p, 100, 100), canvas) << "hidden windows are not under the pen";

    u16 error = 0;
    u8 event[kEventRecordSize];
    // Selecting a hidden window still posts the activation event and names the window that was
    // active, but leaves the active window alone. Selecting and showing are separate steps, and
    // the window gets the keys only after both.
    SelectWindow(help);
    EXPECT_EQ(p.windows.active, canvas) << "keys never go to a hidden window";
    GetEvent(event, &error);
    EXPECT_EQ(EventTypeOf(event), kWindowActivated);
    EXPECT_EQ(ActivatedWindowOf(event), help);
    EXPECT_EQ(PreviousWindowOf(event), canvas);
    // The event window follows the selection event just taken, so it can differ from the active
    // window: here it is help while canvas is still active.
    EXPECT_EQ(GetEventWindow(), help);
    EXPECT_EQ(stylink::WindowAt(p, 100, 100), canvas) << "selecting does not show";
    ShowWindow(help, 1, 1);
    EXPECT_EQ(p.windows.active, help);
    // Showing the canvas again makes it the active window, so the selection that follows has a
    // change to make and its event names canvas as the previous window.
    ShowWindow(canvas, 1, 1);
    SelectWindow(help);
    EXPECT_EQ(p.windows.active, help) << "a shown window becomes active";
    EXPECT_EQ(stylink::WindowAt(p, 100, 100), help) << "and comes to the front";
    GetEvent(event, &error);
    EXPECT_EQ(PreviousWindowOf(event), canvas);

    // Help is made the current port first, so that closing it has to move the port back to the
    // screen.
    SetPort(help);
    CloseForm(help);
    EXPECT_EQ(GetPort(), GetScreenPort()) << "a closed window is no longer the current port";
    EXPECT_EQ(FindFormWindow(0x8032), 0);
    // A handle kept after the close is answered with 0, as no form belongs to it any more.
    EXPECT_EQ(GetFormId(help), 0);
    EXPECT_EQ(p.windows.active, canvas);
}

TEST(Windows, LocalAndScreenCoordinatesFollowTheCurrentPort) {
    Machine m;
    const u16 w = m.Open(0x8035);
    SetPort(w);
    // Both calls change the coordinates in place. With the window at (206, 121), (5, 7) becomes (5
    // + 206, 7 + 121) = (211, 128), and the second call takes the same origin off again.
    i16 x = 5, y = 7;
    LocalToScreen(&x, &y);
    EXPECT_EQ(x, 211);
    EXPECT_EQ(y, 128);
    ScreenToLocal(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    SetPort(GetScreenPort());
    LocalToScreen(&x, &y);
    EXPECT_EQ(x, 5) << "the screen port is the screen";
}

TEST(Windows, CanvasControlsWithoutAModuleAreThePlatformsButtons) {
    Machine m;
    const u16 w = m.Open(0x800E);
    // One form is open in this machine, so the last entry is the window that w names.
    const auto* window = &m.platform().windows.open.back();
    for (u16 id : {0x801B, 0x801C}) {
        const u8* record = GetControlRecord(w, GetControlHandle(w, id));
        ASSERT_NE(record, nullptr);
        if (id == 0x801B) {
            EXPECT_EQ(ControlCaption(record), nullptr) << "no caption";
        } else {
            const char* caption = ControlCaption(record);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(std::string(caption, ControlCaptionLength(record)), "L") << "the fill glyph of font 0x8000";
        }
        // Starts as false, so a control missing from the window's list fails the check just as one
        // of the wrong kind does.
        bool found = false;
        for (const auto& c : (*window)->controls)
            if (c.id == id) found = c.kind == stylink::ControlKind::PushButton && c.entry == nullptr;
        EXPECT_TRUE(found) << std::hex << id;
    }
}

}  // namespace
