// The screen: 640 x 400 pixels of far memory behind a port record of its own.
#pragma once

namespace stylink {

struct Platform;

// Allocates the screen's pixel memory and port record, and attaches the pixels to
// the display. Far memory is fresh at this point, so this cannot fail.
void CreateScreen(Platform& platform);

}  // namespace stylink
