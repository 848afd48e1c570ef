// Opening and closing form windows and finding them by handle, and their place
// on the screen. Drawing a window is in window_draw.h.
#pragma once

#include <cstdint>

#include "host/result.h"
#include "host/stylink/windows/state.h"

namespace stylink {

struct Platform;

// Builds a window from form resource `formId` of the open resource file: the
// window record, the loaded copy of the form, the records of its parts and the
// code modules its controls name. The window is not shown. Fails with the
// resource file's code or kErrBadForm, and then leaves nothing behind.
Result<std::uint16_t> OpenFormWindow(Platform& platform, std::uint16_t formId);
// Releases the window and everything OpenFormWindow made for it. The screen
// under it is not restored.
void CloseFormWindow(Platform& platform, std::uint16_t window);

// The open form window with handle `window`, or nullptr.
FormWindow* FindWindow(Platform& platform, std::uint16_t window);
const FormWindow* FindWindow(const Platform& platform, std::uint16_t window);

// The front-most shown window; 0 when none is shown.
std::uint16_t FrontWindow(const Platform& platform);
void BringToFront(Platform& platform, FormWindow& window);
void Hide(Platform& platform, FormWindow& window);

// The rectangle the window takes on the screen with its frame and title strip:
// what GetWindowRect gives, so that saving the screen under it covers it all.
gfx::Box OuterRect(const Platform& platform, const FormWindow& window);

}  // namespace stylink
