// Windows and forms: opening, showing, the order on the screen, coordinates; the
// message box.
#include <cstring>

#include "host/dos/memory.h"
#include "host/stylink/dialogs/message_box.h"
#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/graphics/rect_arg.h"
#include "host/stylink/platform.h"
#include "host/stylink/windows/parts.h"
#include "host/stylink/windows/window_draw.h"
#include "host/stylink/windows/windows.h"

namespace stylink {

namespace {

std::string_view Text(const char* text, std::int16_t length) {
    if (text == nullptr) return {};
    return {text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length)};
}

// Modal and centred. The first and eighth arguments are not used. Returns the
// button chosen, 1 or 2; a box whose second caption is empty has one button.
std::uint16_t MessageBox(Platform& p, void*, const char* text, std::int16_t textLength, const char* first,
                         std::int16_t firstLength, const char* second, std::int16_t secondLength, void*,
                         std::uint16_t* error) {
    *error = kOk;
    return static_cast<std::uint16_t>(
        RunMessageBox(p, Text(text, textLength), Text(first, firstLength), Text(second, secondLength)));
}

// Every call opens a new window, also for a form that is open already.
std::uint16_t OpenForm(Platform& p, std::uint16_t formId, std::uint16_t* error) {
    auto window = OpenFormWindow(p, formId);
    *error = window ? kOk : window.error().code;
    return window ? *window : 0;
}

void CloseForm(Platform& p, std::uint16_t window) { CloseFormWindow(p, window); }

// The front-most of the open windows of the form; hidden ones count.
std::uint16_t FindFormWindow(Platform& p, std::uint16_t formId) {
    for (std::uint16_t shown : p.windows.frontToBack)
        if (FindWindow(p, shown)->formId == formId) return shown;
    for (const auto& w : p.windows.open)
        if (w->formId == formId) return w->handle;
    return 0;
}

// With `draw` the window and its parts are drawn; with `activate` it comes to the
// front and becomes the active window. The program always passes 1, 1.
void ShowWindow(Platform& p, std::uint16_t window, std::uint16_t draw, std::uint16_t activate) {
    FormWindow* w = FindWindow(p, window);
    if (w == nullptr) return;
    if (activate != 0 || !w->shown) BringToFront(p, *w);
    if (activate != 0) p.windows.active = window;
    if (draw != 0) DrawWindow(p, *w);
}

// Hiding leaves the screen as it is: whoever showed the window restores what lay
// beneath. The front-most shown window becomes active if this one was.
void HideWindow(Platform& p, std::uint16_t window) {
    if (FormWindow* w = FindWindow(p, window)) Hide(p, *w);
}

// Windows are enabled from their opening; this only confirms it.
void EnableWindow(Platform& p, std::uint16_t window) {
    if (FormWindow* w = FindWindow(p, window)) w->enabled = true;
}

// Makes `window` the active and front-most window and queues a type-5 event for
// it: offset 17 the window, 19 the one active before. Nothing is drawn. A hidden
// window only gets the event, so that keys never go to a window that is not on
// the screen: showing it makes it active. Any other handle may be made active,
// also a port that is no window (the screen port while the menu bar is built);
// keys then go to no form.
void SelectWindow(Platform& p, std::uint16_t window) {
    const std::uint16_t previous = p.windows.active;
    FormWindow* w = FindWindow(p, window);
    if (w == nullptr || w->shown) p.windows.active = window;
    if (w != nullptr && w->shown) BringToFront(p, *w);
    QueuedEvent e{.window = window};
    SetEventType(e.record.data(), kWindowActivated);
    SetWindowActivation(e.record.data(), window, previous);
    p.events.queue.push_back(e);
}

// The form a window was opened from; 0 for window 0 and for handles that are no
// window of a form.
std::uint16_t GetFormId(Platform& p, std::uint16_t window) {
    const FormWindow* w = FindWindow(p, window);
    return w != nullptr ? w->formId : 0;
}

// The screen rectangle the window covers, frame and title strip included; all 0
// for a handle that is no window.
void GetWindowRect(Platform& p, std::uint16_t window, std::uint8_t* rect) {
    const FormWindow* w = FindWindow(p, window);
    gfx::WriteRect(rect, w != nullptr ? OuterRect(p, *w) : gfx::Box{});
}

// The origin of the current port on the screen: a window's top-left corner; the
// screen and off-screen ports have their own coordinates.
Point PortOrigin(const Platform& p) {
    const gfx::Box r = WindowRect(p, p.graphics.currentPort);
    return {static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(r.y)};
}

void LocalToScreen(Platform& p, std::int16_t* x, std::int16_t* y) {
    const Point o = PortOrigin(p);
    *x = static_cast<std::int16_t>(*x + o.x);
    *y = static_cast<std::int16_t>(*y + o.y);
}

void ScreenToLocal(Platform& p, std::int16_t* x, std::int16_t* y) {
    const Point o = PortOrigin(p);
    *x = static_cast<std::int16_t>(*x - o.x);
    *y = static_cast<std::int16_t>(*y - o.y);
}

}  // namespace

void RegisterWindowOps(OpTable& t) {
    t.Add<op::MessageBox>(MessageBox);
    t.Add<op::OpenForm>(OpenForm);
    t.Add<op::CloseForm>(CloseForm);
    t.Add<op::FindFormWindow>(FindFormWindow);
    t.Add<op::ShowWindow>(ShowWindow);
    t.Add<op::HideWindow>(HideWindow);
    t.Add<op::EnableWindow>(EnableWindow);
    t.Add<op::SelectWindow>(SelectWindow);
    t.Add<op::GetFormId>(GetFormId);
    t.Add<op::GetWindowRect>(GetWindowRect);
    t.Add<op::LocalToScreen>(LocalToScreen);
    t.Add<op::ScreenToLocal>(ScreenToLocal);
    RegisterPartOps(t);
}

}  // namespace stylink
