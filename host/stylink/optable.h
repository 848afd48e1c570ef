// The platform's operations by number. Each operation is one typed handler,
// `R Handler(Platform&, Args...)`; the table adapts it to the slots of a far call
// (slot 0 the operation number, then the arguments first to last, integers widened,
// pointers as host addresses) and checks the count of arguments.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace stylink {

struct Platform;
using Slot = std::uint64_t;

// The result of a call that reached no handler (unknown number, wrong argument
// count): the binding sees it as its 32-bit result.
inline constexpr Slot kCallFailed = 0xFFFFFFFFu;

template <class T>
T FromSlot(Slot slot) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(static_cast<std::uintptr_t>(slot));
    else
        return static_cast<T>(slot);
}

template <class T>
Slot ToSlot(T value) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<std::uintptr_t>(value);
    else if constexpr (std::is_signed_v<T>)
        return static_cast<Slot>(static_cast<std::make_unsigned_t<T>>(value));
    else
        return static_cast<Slot>(value);
}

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
    template <class R, class... A>
    void Add(std::uint8_t number, R (*handler)(Platform&, A...)) {
        ops_[number] = Operation{OperationName(number), sizeof...(A), [handler](Platform& p, std::span<const Slot> args) {
                                     return Invoke(handler, p, args, std::index_sequence_for<A...>{});
                                 }};
    }

    const Operation* Find(std::uint8_t number) const {
        return ops_[number].run ? &ops_[number] : nullptr;
    }

private:
    template <class R, class... A, std::size_t... I>
    static Slot Invoke(R (*handler)(Platform&, A...), Platform& p, std::span<const Slot> args,
                       std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            handler(p, FromSlot<A>(args[I])...);
            return 0;
        } else {
            return ToSlot(handler(p, FromSlot<A>(args[I])...));
        }
    }

    std::array<Operation, 256> ops_{};
};

}  // namespace stylink
