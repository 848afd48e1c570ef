// The window manager's title for the window, made from the program's title strip:
// "Velumark: C:\PICS\CAT.PCX" becomes "CAT.PCX - Velumark", the picture's name
// first as desktop programs name their windows, and in UTF-8 as window managers
// read titles.
#pragma once

#include <string>
#include <string_view>

namespace display {

// `strip` is the strip's text in Windows-1252: the program's name, ": ", and the
// picture's file, whose folders (or the "..." standing for some) are left out.
// A text without ": " is the title as it is.
std::string WindowTitle(std::string_view strip);

}  // namespace display
