// Kind "picture": a "BI" bitmap drawn at build time from a readable description,
// with the glyphs of fonts built earlier in the manifest (the Help picture, whose
// words then always match the program's own fonts).
//
//   size W H                      the picture, white; must come first
//   text FONT X Y "TEXT"          characters of font resource FONT, their cells'
//                                 top-left corner at (X, Y), left to right
//   glyph FONT CODE X Y           one character, by code
//   box X Y W H                   a one-pixel frame around the inside of W x H
//   fill X Y W H                  a black rectangle
//   line X1 Y1 X2 Y2              a one-pixel line, both ends included
//
// Only black is drawn. Text that runs out of the picture is an error, so a
// layout that does not fit shows at build time.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "host/stylink/resources/bitmap_codec.h"
#include "host/stylink/text/fnt.h"
#include "tools/resbuild/compiler.h"
#include "tools/resbuild/text_input.h"

namespace resbuild {

namespace {

class PictureBuilder {
public:
    explicit PictureBuilder(const Input& input) : input_(input) {}

    Result<Bytes> Build() {
        auto text = ReadText(input_.path);
        if (!text) return text.error();
        auto lines = SplitLines(*text, input_.path);
        if (!lines) return lines.error();
        for (const Line& line : *lines) {
            line_ = line.number;
            Status done = Command(line.words);
            if (!done) return done.error();
        }
        if (!sized_) return InputError(input_.path, 0, "no size");
        auto bitmap = resfile::EncodeBitmap(picture_);
        if (!bitmap) return InputError(input_.path, 0, bitmap.error().message);
        return std::move(*bitmap);
    }

private:
    Status Command(const std::vector<std::string>& w) {
        const std::string& what = w[0];
        if (what == "size" && w.size() == 3 && !sized_) {
            auto width = Number(w[1], 1, 0xFFFF);
            auto height = Number(w[2], 1, 0xFFFF);
            if (!width || !height) return Fail("a size of 1 to 65535");
            picture_ = resfile::BlankPicture(static_cast<std::uint16_t>(*width), static_cast<std::uint16_t>(*height));
            sized_ = true;
            return Success();
        }
        if (!sized_ || what == "size") return Fail("size W H comes first, once");
        std::vector<long> n;
        const std::size_t numbers = what == "text" ? 3 : w.size() - 1;
        for (std::size_t i = 1; i <= numbers && i < w.size(); ++i) {
            auto v = Number(w[i], -0xFFFF, 0xFFFF);
            if (!v) return v.error();
            n.push_back(*v);
        }
        if (what == "text" && w.size() == 5) return Text(n[0], n[1], n[2], w[4]);
        if (what == "glyph" && w.size() == 5) return Text(n[0], n[2], n[3], std::string(1, static_cast<char>(n[1])));
        if (what == "box" && w.size() == 5) {
            Fill(n[0], n[1], n[2], 1);
            Fill(n[0], n[1] + n[3] - 1, n[2], 1);
            Fill(n[0], n[1], 1, n[3]);
            Fill(n[0] + n[2] - 1, n[1], 1, n[3]);
            return Success();
        }
        if (what == "fill" && w.size() == 5) {
            Fill(n[0], n[1], n[2], n[3]);
            return Success();
        }
        if (what == "line" && w.size() == 5) {
            DrawLine(n[0], n[1], n[2], n[3]);
            return Success();
        }
        return Fail("expected: size, text, glyph, box, fill or line with their numbers");
    }

    Status Text(long fontId, long x, long y, const std::string& text) {
        auto face = Font(fontId);
        if (!face) return face.error();
        for (const char c : text) {
            const fnt::Glyph& glyph = (*face)->GlyphFor(static_cast<std::uint8_t>(c));
            if (x + glyph.width > picture_.width || y + (*face)->pixelHeight > picture_.height || x < 0 || y < 0)
                return Fail("text runs out of the picture: \"" + text + "\"");
            for (int gy = 0; gy < (*face)->pixelHeight; ++gy)
                for (int gx = 0; gx < glyph.width; ++gx)
                    if (glyph.Black(gx, gy)) picture_.SetBlack(static_cast<int>(x) + gx, static_cast<int>(y) + gy);
            x += glyph.width;
        }
        return Success();
    }

    Result<const fnt::Face*> Font(long id) {
        if (const auto it = fonts_.find(id); it != fonts_.end()) return &it->second;
        const Bytes* bytes = id >= 0 && id <= 0xFFFF ? input_.earlier(static_cast<std::uint16_t>(id)) : nullptr;
        if (bytes == nullptr) return Fail("font " + std::to_string(id) + " is not built before this picture");
        auto face = fnt::ReadFnt(*bytes);
        if (!face) return Fail("font " + std::to_string(id) + ": " + face.error().message);
        return &fonts_.emplace(id, std::move(*face)).first->second;
    }

    void Fill(long x, long y, long width, long height) {
        for (long py = y; py < y + height; ++py)
            for (long px = x; px < x + width; ++px) picture_.SetBlack(static_cast<int>(px), static_cast<int>(py));
    }

    void DrawLine(long x1, long y1, long x2, long y2) {
        const long dx = std::labs(x2 - x1), dy = -std::labs(y2 - y1);
        const long sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        long error = dx + dy;
        for (;;) {
            picture_.SetBlack(static_cast<int>(x1), static_cast<int>(y1));
            if (x1 == x2 && y1 == y2) return;
            const long e2 = 2 * error;
            if (e2 >= dy) error += dy, x1 += sx;
            if (e2 <= dx) error += dx, y1 += sy;
        }
    }

    Result<long> Number(const std::string& word, long min, long max) {
        const bool negative = word.starts_with('-');
        auto v = ParseNumber(negative ? word.substr(1) : word, static_cast<unsigned long>(max), input_.path, line_);
        if (!v) return v.error();
        const long value = negative ? -static_cast<long>(*v) : static_cast<long>(*v);
        if (value < min) return Fail(word + " is too small");
        return value;
    }

    Error Fail(const std::string& message) const { return InputError(input_.path, line_, message); }

    const Input& input_;
    int line_ = 0;
    bool sized_ = false;
    resfile::Picture picture_;
    std::map<long, fnt::Face> fonts_;
};

Result<Bytes> CompilePicture(const Input& input) { return PictureBuilder(input).Build(); }

const Registration picture{"picture", CompilePicture};

}  // namespace

}  // namespace resbuild
