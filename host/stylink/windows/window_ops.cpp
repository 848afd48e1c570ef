// Windows, forms and their parts; the message box.
#include <cstring>

#include "host/stylink/dialogs/message_box.h"
#include "host/stylink/errors.h"
#include "host/stylink/families.h"
#include "host/stylink/platform.h"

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
    return static_cast<std::uint16_t>(RunMessageBox(p, Text(text, textLength), Text(first, firstLength),
                                                    Text(second, secondLength)));
}

// What the platform does with an event the program did not handle. Forms and their
// controls are not built yet, so there is nothing to operate.
void DefaultEvent(Platform&, std::uint8_t*, std::uint16_t* error) { *error = kOk; }

// The form a window was opened from; 0 for window 0 and for handles that are no
// window of a form.
std::uint16_t GetFormId(Platform&, std::uint16_t) { return 0; }

}  // namespace

void RegisterWindowOps(OpTable& t) {
    t.Add(0xaa, MessageBox);
    t.Add(0x41, DefaultEvent);
    t.Add(0xd5, GetFormId);
}

}  // namespace stylink
