// Kinds "font" and "cursor": a glyph-text source (tools/fnt/glyph_text.h) written
// as a Windows raster font, version 2.0. A cursor is such a font with exactly the
// characters 0 (the picture) and 1 (the mask), both 16 x 16, and its hot spot in
// the two leading fields, which must lie on the picture.
#include "tools/fnt/fnt_writer.h"
#include "tools/fnt/glyph_text.h"
#include "tools/resbuild/compiler.h"

namespace resbuild {

namespace {

Result<fnt::Face> ReadFace(const Input& input) {
    auto text = ReadText(input.path);
    if (!text) return text.error();
    return fnt::ParseGlyphText(*text, input.path);
}

Result<Bytes> Write(const Input& input, const fnt::Face& face) {
    auto bytes = fnt::WriteFnt(face);
    if (!bytes) return InputError(input.path, 0, bytes.error().message);
    return std::move(*bytes);
}

Result<Bytes> CompileFont(const Input& input) {
    auto face = ReadFace(input);
    if (!face) return face.error();
    return Write(input, *face);
}

Result<Bytes> CompileCursor(const Input& input) {
    auto face = ReadFace(input);
    if (!face) return face.error();
    const bool square = face->pixelHeight == 16 && face->MaxWidth() == 16 && face->FixedPitch();
    if (face->first != 0 || face->last != 1 || !square)
        return InputError(input.path, 0, "a cursor is the characters 0 and 1, both 16 x 16");
    if (face->internalLeading > 15 || face->externalLeading > 15)
        return InputError(input.path, 0, "the hot spot lies outside the cursor");
    return Write(input, *face);
}

const Registration font{"font", CompileFont};
const Registration cursor{"cursor", CompileCursor};

}  // namespace

}  // namespace resbuild
