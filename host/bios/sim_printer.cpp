/*
 * Puts scripted faults in front of a file sink. Parse splits the options at commas into a file
 * name and its faults; after that each Check or Put first asks Fault, and reaches the file when no
 * fault stands. Faults are matched against received_, which counts accepted bytes.
 */
#include "host/bios/sim_printer.h"

#include <charconv>
#include <optional>
#include <string>

namespace bios {
namespace {

// The number must fill the whole text, so "12x" and an empty text both fail.
bool ParseNumber(std::string_view text, std::uint64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::optional<SimFault> ParseFault(std::string_view text) {
    const auto at = text.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    SimFault fault;
    const std::string_view kind = text.substr(0, at);
    if (kind == "paper")
        fault.condition = Condition::outOfPaper;
    else if (kind == "offline")
        fault.condition = Condition::offLine;
    else if (kind == "timeout")
        fault.condition = Condition::timeOut;
    else
        return std::nullopt;
    // The rest is taken apart from its end: "paper@100/3:print" first loses ":print", then "/3"
    // gives reads 3, and what remains gives atByte 100.
    std::string_view rest = text.substr(at + 1);
    if (rest.ends_with(":print")) {
        fault.onPrint = true;
        rest.remove_suffix(6);
    }
    const auto slash = rest.find('/');
    if (slash != std::string_view::npos) {
        if (!ParseNumber(rest.substr(slash + 1), fault.reads)) return std::nullopt;
        rest = rest.substr(0, slash);
    }
    if (!ParseNumber(rest, fault.atByte)) return std::nullopt;
    return fault;
}

}  // namespace

SimPrinter::SimPrinter(std::string file, std::vector<SimFault> faults)
    : record_(std::move(file)), faults_(std::move(faults)) {}

std::unique_ptr<SimPrinter> SimPrinter::Parse(std::string_view options) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto comma = options.find(',', start);
        parts.push_back(options.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (parts[0].empty()) return nullptr;
    std::vector<SimFault> faults;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        auto fault = ParseFault(parts[i]);
        if (!fault) return nullptr;
        faults.push_back(*fault);
    }
    return std::unique_ptr<SimPrinter>(new SimPrinter(std::string(parts[0]), std::move(faults)));
}

// The fault that stands now, counting this call as one that saw it.
Condition SimPrinter::Fault(bool printing) {
    // Refused bytes do not raise received_, so a fault keeps matching until it is erased. With
    // reads 2, two calls find it and the third goes on to a later fault at the same count, if
    // there is one.
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->atByte != received_ || (it->onPrint && !printing)) continue;
        // Once a byte has met the fault, status reads must find it as well.
        it->onPrint = false;
        // Copied first, because erasing the fault makes the iterator invalid.
        const Condition condition = it->condition;
        if (it->reads != 0 && ++seen_ >= it->reads) {
            faults_.erase(it);
            seen_ = 0;
        }
        return condition;
    }
    return Condition::ready;
}

Condition SimPrinter::Check() {
    const Condition fault = Fault(false);
    return fault != Condition::ready ? fault : record_.Check();
}

Condition SimPrinter::Put(std::uint8_t byte) {
    const Condition fault = Fault(true);
    if (fault != Condition::ready) return fault;
    const Condition put = record_.Put(byte);
    // A byte the file refuses is not counted, or later faults would strike too early.
    if (put == Condition::ready) ++received_;
    return put;
}

}  // namespace bios
