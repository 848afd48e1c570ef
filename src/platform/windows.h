// Windows, forms and the message box. A window handle is the segment of its
// record, which GetWindowInfo (ports.h) returns: offset 8 its Rect on the screen,
// 32 a far pointer to its title and 36 the title's length.
#pragma once

#include "src/platform/binding.h"

// Opens form `formId` of the resource file as a new window, not shown yet.
// Returns 0 with the error code set when the form is missing or damaged.
inline u16 OpenForm(u16 formId, u16* error) { return Call<op::OpenForm>(formId, error); }
inline void CloseForm(u16 window) { Call<op::CloseForm>(window); }
// The front-most open window of form `formId`, or 0.
inline u16 FindFormWindow(u16 formId) { return Call<op::FindFormWindow>(formId); }
// ShowWindow(window, 1, 1) draws the window with its parts, brings it to the front
// and makes it active.
inline void ShowWindow(u16 window, u16 draw, u16 activate) { Call<op::ShowWindow>(window, draw, activate); }
inline void HideWindow(u16 window) { Call<op::HideWindow>(window); }
inline void EnableWindow(u16 window) { Call<op::EnableWindow>(window); }
// Front, active, and a type-5 event (17: the window, 19: the one active before).
// A hidden window gets the event and becomes active when it is shown.
inline void SelectWindow(u16 window) { Call<op::SelectWindow>(window); }
inline u16 GetFormId(u16 window) { return Call<op::GetFormId>(window); }
// The screen rectangle the window covers with its frame and title.
inline void GetWindowRect(u16 window, Rect* rect) { Call<op::GetWindowRect>(window, rect); }
// Between the current port's coordinates and the screen's.
inline void LocalToScreen(i16* x, i16* y) { Call<op::LocalToScreen>(x, y); }
inline void ScreenToLocal(i16* x, i16* y) { Call<op::ScreenToLocal>(x, y); }

// Returns the button chosen, 1 or 2. A second caption of length 0 gives one button.
inline u16 MessageBox(void* unused1, const char* text, i16 textLength, const char* first, i16 firstLength,
                      const char* second, i16 secondLength, void* unused2, u16* error) {
    return static_cast<u16>(
        Call<op::MessageBox>(unused1, text, textLength, first, firstLength, second, secondLength, unused2, error));
}
