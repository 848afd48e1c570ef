// The pictures of a form: "BI" bitmap resources shown at their rectangles.
#pragma once

#include "host/stylink/graphics/draw.h"
#include "host/stylink/windows/state.h"

namespace stylink {

struct Platform;

// Decodes the bitmap of every picture of the form into `window.pictures`. A
// bitmap that is missing or damaged shows as a blank picture of the picture's
// size: the window still opens.
void LoadPictures(Platform& platform, FormWindow& window);

// Draws the parts of the window's pictures that lie inside `clip` (window
// coordinates), each clipped to its own rectangle.
void DrawPicturesIn(Platform& platform, FormWindow& window, const gfx::Surface& surface, gfx::Box clip);

}  // namespace stylink
