// velumark-prn: what a print would look like on paper. Reads a printer stream as
// Velumark writes it (LaserJet raster graphics or Epson bit images; see decode.h)
// and writes each page as a PBM picture.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/prn/decode.h"
#include "tools/prn/pbm.h"
#include "velumark_version.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: velumark-prn [OPTION]... STREAM [PREFIX]
Shows what a print would look like: reads STREAM, the bytes Velumark sends to
its printer (a file, or - for standard input), and writes each page as a PBM
picture, PREFIX-1.pbm, PREFIX-2.pbm, ... (PREFIX: STREAM without its extension,
or "page" for standard input). Each page is the printed area, one pixel a dot.

  --laserjet      read the stream as HP LaserJet (PCL) raster graphics
  --epson         read the stream as Epson 8-pin bit images
                  (default: told by the stream's first command)
  -h, --help      show this help and exit
  -V, --version   show the version and exit

Commands that draw nothing on the page are skipped with a warning; a stream cut
short gives the rows that arrived whole.

Exit status: 0 the pages were written; 1 the stream could not be read, nothing
was printed on it, or a page could not be written; 2 a bad command line.
)";

struct Options {
    std::optional<prn::Language> language;
    std::string stream;
    std::string prefix;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "velumark-prn: %s (velumark-prn --help shows the usage)\n", why.c_str());
    return 2;
}

std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& name) {
    if (name == "-") return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string DefaultPrefix(const std::string& stream) {
    if (stream == "-") return "page";
    const std::filesystem::path p(stream);
    return (p.parent_path() / p.stem()).string();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> operands;
    bool more = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (more && a.size() > 1 && a[0] == '-') {
            if (a == "--")
                more = false;
            else if (a == "--laserjet")
                options.language = prn::Language::LaserJet;
            else if (a == "--epson")
                options.language = prn::Language::Epson;
            else if (a == "-h" || a == "--help") {
                std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
                return 0;
            } else if (a == "-V" || a == "--version") {
                std::printf("velumark-prn %s\n", kVelumarkVersion);
                return 0;
            } else {
                return Usage("unknown option " + std::string(a));
            }
            continue;
        }
        operands.emplace_back(a);
    }
    if (operands.empty()) return Usage("no stream given");
    if (operands.size() > 2) return Usage("one stream and one prefix at most");
    options.stream = operands[0];
    options.prefix = operands.size() > 1 ? operands[1] : DefaultPrefix(options.stream);

    const auto bytes = ReadAll(options.stream);
    if (!bytes) {
        std::fprintf(stderr, "velumark-prn: cannot read %s\n", options.stream.c_str());
        return 1;
    }
    const prn::Language language = options.language.value_or(prn::GuessLanguage(*bytes));
    const prn::Decoded decoded = prn::Decode(language, *bytes);
    for (const auto& w : decoded.warnings)
        std::fprintf(stderr, "velumark-prn: %s: %s\n", options.stream.c_str(), w.c_str());
    if (decoded.moreWarnings > 0)
        std::fprintf(stderr, "velumark-prn: %s: %zu more warnings\n", options.stream.c_str(), decoded.moreWarnings);
    if (decoded.pages.empty()) {
        std::fprintf(stderr, "velumark-prn: %s: nothing was printed\n", options.stream.c_str());
        return 1;
    }
    int status = 0;
    for (std::size_t i = 0; i < decoded.pages.size(); ++i) {
        const auto& page = decoded.pages[i];
        const std::string name = options.prefix + "-" + std::to_string(i + 1) + ".pbm";
        if (auto written = prn::WritePbm(name, page); !written) {
            std::fprintf(stderr, "velumark-prn: %s\n", written.error().message.c_str());
            status = 1;
            continue;
        }
        std::printf("%s: %d x %d\n", name.c_str(), page.width(), page.height());
    }
    return status;
}
