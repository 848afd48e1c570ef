// The platform's operations by number. Each operation is one typed handler,
// `R Handler(Platform&, Args...)`, registered under its entry of the operation list
// (abi/operations.h): a handler whose parameters or result do not fit the
// listed signature does not compile. The table adapts it to the slots of a far
// call (slot 0 the operation number, then the arguments first to last) and checks
// the count of arguments, which a caller outside the program's binding may get
// wrong.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "abi/call_slots.h"
#include "abi/operations.h"

namespace stylink {

struct Platform;
using Slot = slots::Slot;

// The result of a call that reached no handler (unknown number, wrong argument
// count): the binding sees it as its 32-bit result.
inline constexpr Slot kCallFailed = 0xFFFFFFFFu;

// The documented name of operation `number`, or "" for a number the platform
// does not know.
std::string_view OperationName(std::uint8_t number);

struct Operation {
    std::string_view name;
    std::size_t arity = 0;
    std::function<Slot(Platform&, std::span<const Slot>)> run;
};

class OpTable {
public:
    template <class Op, class R, class... A>
    requires slots::kHandlerFits<typename Op::Signature, R, A...>
    void Add(R (*handler)(Platform&, A...)) {
        ops_[Op::kNumber] = Operation{Op::kName, sizeof...(A), [handler](Platform& p, std::span<const Slot> args) {
                                          return Invoke(handler, p, args, std::index_sequence_for<A...>{});
                                      }};
    }

    const Operation* Find(std::uint8_t number) const { return ops_[number].run ? &ops_[number] : nullptr; }

private:
    template <class R, class... A, std::size_t... I>
    static Slot Invoke(R (*handler)(Platform&, A...), Platform& p, std::span<const Slot> args,
                       std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            handler(p, slots::FromSlot<A>(args[I])...);
            return 0;
        } else {
            return slots::ToSlot(handler(p, slots::FromSlot<A>(args[I])...));
        }
    }

    std::array<Operation, 256> ops_{};
};

}  // namespace stylink
