// The font of the message box: font 1001 of the open resource file, the program's
// own text font, when a resource file is open and holds a sound one; otherwise
// the platform's built-in font, so that a box can show before any resource can.
#pragma once

#include <memory>
#include <string_view>

#include "host/stylink/graphics/draw.h"
#include "host/stylink/text/font.h"

namespace stylink {

struct Platform;

class BoxFont {
public:
    // Reads font 1001 afresh: the resource file may have changed since the last box.
    explicit BoxFont(Platform& platform);
    BoxFont() = default;  // the built-in font

    bool builtIn() const { return font_ == nullptr; }
    int Width(std::string_view text) const;
    int Height() const;
    // The longest start of `text` no wider than `maxWidth`.
    std::string_view Fit(std::string_view text, int maxWidth) const;
    // Opaque cells with the top-left of the first at `at`, local to `surface`;
    // only the characters that fit in `maxWidth`.
    void Draw(Platform& platform, const gfx::Surface& surface, gfx::Point at, std::string_view text,
              int maxWidth) const;

private:
    std::shared_ptr<const Font> font_;
};

}  // namespace stylink
