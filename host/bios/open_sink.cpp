/*
 * Chooses the kind of sink from the first characters of a setting. One that is empty, or a
 * simulated printer that does not parse, still gives a sink, so callers need no null check.
 */
#include <cstdio>
#include <string>

#include "host/bios/file_sink.h"
#include "host/bios/pipe_sink.h"
#include "host/bios/sim_printer.h"
#include "host/bios/sink.h"

namespace bios {
namespace {

// No printer on the port, or one whose setting could not be understood.
class NoSink final : public Sink {
public:
    Condition Check() override { return Condition::failed; }
    Condition Put(std::uint8_t) override { return Condition::failed; }
};

}  // namespace

std::unique_ptr<Sink> OpenSink(std::string_view setting) {
    if (setting.empty()) return std::make_unique<NoSink>();
    if (setting.starts_with("sim:")) {
        if (auto sim = SimPrinter::Parse(setting.substr(4))) return sim;
        // The view need not end in a zero byte, so its length goes along as the precision.
        std::fprintf(stderr, "stylink: printer \"%.*s\" not understood\n", static_cast<int>(setting.size()),
                     setting.data());
        return std::make_unique<NoSink>();
    }
    if (setting.starts_with("|")) return std::make_unique<PipeSink>(setting.substr(1));
    return std::make_unique<FileSink>(std::string(setting));
}

}  // namespace bios
