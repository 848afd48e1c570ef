/*
 * Decodes a form's bitmaps once, when the window opens, and copies them to the surface at each
 * drawing. The two steps are tied by index: picture i belongs to form picture i.
 */
#include "host/stylink/windows/picture_draw.h"

#include <algorithm>

#include "host/stylink/platform.h"
#include "host/stylink/resources/resource_file.h"
#include "host/stylink/windows/part_draw.h"

namespace stylink {

void LoadPictures(Platform& p, FormWindow& w) {
    w.pictures.clear();
    for (const FormPicture& fp : w.form.pictures) {
        auto bytes = FindResource(p.resources, fp.bitmap);
        auto picture = bytes ? resfile::DecodeBitmap(*bytes) : Result<resfile::Picture>(bytes.error());
        // Exactly one entry is pushed per form picture, whatever fails, or later pictures would
        // take the wrong rectangles. A negative size becomes 0.
        w.pictures.push_back(picture
                                 ? std::move(*picture)
                                 : resfile::BlankPicture(static_cast<std::uint16_t>(std::max<int>(fp.rect.width, 0)),
                                                         static_cast<std::uint16_t>(std::max<int>(fp.rect.height, 0))));
    }
}

void DrawPicturesIn(Platform& p, FormWindow& w, const gfx::Surface& s, gfx::Box clip) {
    for (std::size_t i = 0; i < w.pictures.size() && i < w.form.pictures.size(); ++i) {
        resfile::Picture& picture = w.pictures[i];
        const gfx::Box at = w.form.pictures[i].rect;
        const gfx::BitmapView bits{picture.pixels.data(), static_cast<int>(resfile::Picture::RowBytes(picture.width)),
                                   picture.width, picture.height};
        // The bitmap is cut, never stretched. With a picture at x 10 and a clip from x 15, drawing
        // starts at 15 and reads from bitmap column 5.
        const gfx::Box box = gfx::Intersect(gfx::Intersect(at, clip), bits.Bounds().Moved(at.x, at.y));
        if (box.Empty()) continue;
        gfx::Draw(p, s, box, gfx::Source{&bits, {box.x - at.x, box.y - at.y}}, gfx::Combine::Copy);
    }
}

}  // namespace stylink
