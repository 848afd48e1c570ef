// The font converter.
//   fntconv SOURCE OUTPUT.FNT   writes the font of a glyph-text source (glyph_text.h)
//   fntconv --text FONT.FNT     prints a font file as glyph text
// Exit status 0 on success, 1 with a message on standard error otherwise.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fnt/fnt_writer.h"
#include "tools/fnt/glyph_text.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "fntconv: %s\n", message.c_str());
    return 1;
}

bool ReadFile(const char* path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: fntconv SOURCE OUTPUT.FNT | fntconv --text FONT.FNT");
    std::vector<std::uint8_t> input;
    const bool toText = std::string_view(argv[1]) == "--text";
    const char* inputPath = toText ? argv[2] : argv[1];
    if (!ReadFile(inputPath, input)) return Fail(std::string("cannot read ") + inputPath);

    if (toText) {
        auto face = fnt::ReadFnt(input);
        if (!face) return Fail(std::string(inputPath) + ": " + face.error().message);
        std::fputs(fnt::FormatGlyphText(*face).c_str(), stdout);
        return 0;
    }
    auto face =
        fnt::ParseGlyphText(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), inputPath);
    if (!face) return Fail(face.error().message);
    auto bytes = fnt::WriteFnt(*face);
    if (!bytes) return Fail(std::string(inputPath) + ": " + bytes.error().message);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!out.flush()) return Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
