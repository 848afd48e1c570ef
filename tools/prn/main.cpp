// velumark-prn: what a print would look like on paper. Reads a printer stream as
// Velumark writes it (LaserJet raster graphics or Epson bit images; see decode.h)
// and writes each page as a PBM picture.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/options.h"
#include "tools/prn/decode.h"
#include "tools/prn/pbm.h"
#include "velumark_version.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: velumark-prn [OPTION]... STREAM [PREFIX]
Shows what a print would look like: reads STREAM, the bytes Velumark sends to
its printer (a file, or - for standard input), and writes each page as a PBM
picture, PREFIX-1.pbm, PREFIX-2.pbm, ... (PREFIX: STREAM without its extension,
or "page" for standard input); a PREFIX of - writes the pages one after another
to standard output. Each page is the printed area, one pixel a dot.

  --laserjet      read the stream as HP LaserJet (PCL) raster graphics
  --epson         read the stream as Epson 8-pin bit images
                  (default: told by the stream's first command)
  -h, --help      show this help and exit
  -V, --version   show the version and exit

Commands that draw nothing on the page are skipped with a warning; a stream cut
short gives the rows that arrived whole.

Long options may be abbreviated (--lase), short ones bundled.

Exit status: 0 the pages were written; 1 the stream could not be read, nothing
was printed on it, or a page, the list of pages or this help could not be
written; 2 a bad command line.
)";

// Stands for standard input as the stream and for standard output as the prefix.
constexpr std::string_view kStandard = "-";

// Options without a short form start at 256, above any character code, so they cannot be taken for
// 'h' or 'V'.
enum : int { kLaserJetOption = 256, kEpsonOption };
constexpr option kOptions[] = {
    {"laserjet", no_argument, nullptr, kLaserJetOption},
    {"epson", no_argument, nullptr, kEpsonOption},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// `language` stays empty unless an option sets it, and main then guesses. For help and version the
// stream and prefix are left empty.
struct Options {
    enum class Action { Run, Help, Version } action = Action::Run;
    std::optional<prn::Language> language;
    std::string stream;
    std::string prefix;
};

int Usage(const std::string& why) {
    std::fprintf(stderr, "velumark-prn: %s (velumark-prn --help shows the usage)\n", why.c_str());
    return 2;
}

// The whole stream, or the reason it could not be read (a directory, an I/O
// error) as the system words it.
Result<std::vector<std::uint8_t>> ReadAll(const std::string& name) {
    const int fd = name == kStandard ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Error{0, std::strerror(errno)};
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    ssize_t n;
    // A read of 0 bytes is the end. An interrupted read is tried again; any other failure leaves
    // the loop with n negative, which the next step tells from the end.
    while ((n = read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // errno is saved before close, which may change it.
    const int readError = n < 0 ? errno : 0;
    // Standard input was not opened here, so it is not closed.
    if (fd != STDIN_FILENO) close(fd);
    if (readError != 0) return Error{0, std::strerror(readError)};
    return bytes;
}

// Drops only the last extension and keeps the directory, so the pages land beside the stream:
// jobs/a.b.prn gives jobs/a.b.
std::string DefaultPrefix(const std::string& stream) {
    if (stream == kStandard) return "page";
    const std::filesystem::path p(stream);
    return (p.parent_path() / p.stem()).string();
}

// Failures come back as a message for Usage; the codes set here are 0 because main looks only at
// the text.
Result<Options> ParseArguments(int argc, char** argv) {
    Options options;
    auto operands = host::ParseOptions(argc, argv, kOptions, "hV", [&options](int option, const char*) -> Status {
        // With both language options the later one wins; of help and version the first one does,
        // as the action changes only from Run.
        if (option == kLaserJetOption) options.language = prn::Language::LaserJet;
        if (option == kEpsonOption) options.language = prn::Language::Epson;
        const auto action = option == 'h' ? Options::Action::Help : Options::Action::Version;
        if ((option == 'h' || option == 'V') && options.action == Options::Action::Run) options.action = action;
        return Success();
    });
    if (!operands) return operands.error();
    // Help and version skip the operand checks, so they work without a stream.
    if (options.action != Options::Action::Run) return options;
    if (operands->empty()) return Error{0, "no stream given"};
    if (operands->size() > 2) return Error{0, "one stream and one prefix at most"};
    if ((*operands)[0].empty() || (operands->size() > 1 && (*operands)[1].empty()))
        return Error{0, "a stream or prefix is named by the empty string"};
    options.stream = (*operands)[0];
    options.prefix = operands->size() > 1 ? (*operands)[1] : DefaultPrefix(options.stream);
    return options;
}

// Standard output that did not take everything is a failure.
bool StandardOutputFailed() {
    // Output may still sit in the buffer, so the flush brings out errors such as a full disk;
    // ferror adds any write that failed earlier.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return false;
    std::fprintf(stderr, "velumark-prn: write error: %s\n", std::strerror(errno));
    return true;
}

}  // namespace

// Runs in one pass: arguments, the whole stream into memory, decoding, then the pages. Messages go
// to standard error, which keeps standard output for the help, the version, the list of pages or
// the pictures.
int main(int argc, char** argv) {
    auto parsed = ParseArguments(argc, argv);
    if (!parsed) return Usage(parsed.error().message);
    const Options& options = parsed.value();
    if (options.action == Options::Action::Help) {
        std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
        return StandardOutputFailed() ? 1 : 0;
    }
    if (options.action == Options::Action::Version) {
        std::printf("velumark-prn %s\n", kVelumarkVersion);
        return StandardOutputFailed() ? 1 : 0;
    }

    const auto bytes = ReadAll(options.stream);
    if (!bytes) {
        std::fprintf(stderr, "velumark-prn: %s: %s\n", options.stream.c_str(), bytes.error().message.c_str());
        return 1;
    }
    // An option outranks the guess; the guess is computed either way, since value_or evaluates its
    // argument.
    const prn::Language language = options.language.value_or(prn::GuessLanguage(bytes.value()));
    const prn::Decoded decoded = prn::Decode(language, bytes.value());
    // Printed before the test for no pages, so a stream that gave none still shows its warnings.
    for (const auto& w : decoded.warnings)
        std::fprintf(stderr, "velumark-prn: %s: %s\n", options.stream.c_str(), w.c_str());
    if (decoded.moreWarnings > 0)
        std::fprintf(stderr, "velumark-prn: %s: %zu more warnings\n", options.stream.c_str(), decoded.moreWarnings);
    if (decoded.pages.empty()) {
        std::fprintf(stderr, "velumark-prn: %s: nothing was printed\n", options.stream.c_str());
        return 1;
    }
    // One page that cannot be written does not stop the others, but the status stays 1.
    int status = 0;
    const bool toStandardOutput = options.prefix == kStandard;
    for (std::size_t i = 0; i < decoded.pages.size(); ++i) {
        const auto& page = decoded.pages[i];
        // Pages on standard output follow one another as a multi-image PBM
        // stream; the list of what was written is then left out of it.
        if (toStandardOutput) {
            if (auto written = prn::WritePbm(stdout, page); !written) {
                std::fprintf(stderr, "velumark-prn: %s\n", written.error().message.c_str());
                status = 1;
            }
            continue;
        }
        // Page numbers start at 1, so the first page of job.prn becomes job-1.pbm by default.
        const std::string name = options.prefix + "-" + std::to_string(i + 1) + ".pbm";
        if (auto written = prn::WritePbm(name, page); !written) {
            std::fprintf(stderr, "velumark-prn: %s\n", written.error().message.c_str());
            status = 1;
            // Leaves the failed page out of the list.
            continue;
        }
        std::printf("%s: %d x %d\n", name.c_str(), page.width(), page.height());
    }
    // Standard output is checked even when a page has failed, and either failure gives 1.
    return StandardOutputFailed() ? 1 : status;
}
