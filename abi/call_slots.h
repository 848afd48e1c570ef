// How a call's arguments and result travel between the program and the platform:
// each in a 64-bit slot, integers widened (signed ones through their unsigned
// type, so that the receiver's narrowing gives the value back), pointers as
// addresses. And what it takes for a wrapper's arguments or a handler's
// parameters to fit an operation of abi/operations.h: the same count,
// integers of the same width and signedness, pointers where the list has
// pointers and never dropping a const the list promises.
#pragma once

#include <cstdint>
#include <type_traits>

namespace slots {

using Slot = std::uint64_t;

template <class T>
Slot ToSlot(T value) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<std::uintptr_t>(value);
    else if constexpr (std::is_signed_v<T>)
        return static_cast<Slot>(static_cast<std::make_unsigned_t<T>>(value));
    else
        return static_cast<Slot>(value);
}

template <class T>
T FromSlot(Slot slot) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(static_cast<std::uintptr_t>(slot));
    else
        return static_cast<T>(slot);
}

template <class A, class B>
inline constexpr bool kSameInteger = [] {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
        return sizeof(A) == sizeof(B) && std::is_signed_v<A> == std::is_signed_v<B>;
    else
        return false;
}();

// A value of type From may go where the list expects To.
template <class From, class To>
inline constexpr bool kFits = (std::is_pointer_v<From> && std::is_pointer_v<To>) ? std::is_convertible_v<From, To>
                                                                                 : kSameInteger<From, To>;

// A handler's parameter of type To may take the list's From: besides what fits,
// an untyped address may be read as any object, as long as it keeps its const.
template <class From, class To>
inline constexpr bool kReads = [] {
    if constexpr (std::is_pointer_v<From> && std::is_pointer_v<To>) {
        using F = std::remove_pointer_t<From>;
        using T = std::remove_pointer_t<To>;
        if constexpr (std::is_void_v<F> && !std::is_pointer_v<std::remove_cv_t<T>>)
            return !std::is_const_v<F> || std::is_const_v<T>;
        else
            return std::is_convertible_v<From, To>;
    } else {
        return kSameInteger<From, To>;
    }
}();

// A result travels back as an address or an integer of the list's width.
template <class Listed, class Returned>
inline constexpr bool kResultFits = std::is_void_v<Listed>      ? std::is_void_v<Returned>
                                    : std::is_pointer_v<Listed> ? std::is_pointer_v<Returned>
                                                                : kSameInteger<Listed, Returned>;

// A wrapper's arguments A for an operation of that signature.
template <class Signature, class... A>
inline constexpr bool kArgumentsFit = false;
template <class R, class... P, class... A>
inline constexpr bool kArgumentsFit<R(P...), A...> = [] {
    if constexpr (sizeof...(P) != sizeof...(A))
        return false;
    else
        return (kFits<A, P> && ...);
}();

// A handler's parameters H, after the platform itself, and its result.
template <class Signature, class HR, class... H>
inline constexpr bool kHandlerFits = false;
template <class R, class... P, class HR, class... H>
inline constexpr bool kHandlerFits<R(P...), HR, H...> = [] {
    if constexpr (sizeof...(P) != sizeof...(H))
        return false;
    else
        return kResultFits<R, HR> && (kReads<P, H> && ...);
}();

template <class Signature>
struct Parts;
template <class R, class... P>
struct Parts<R(P...)> {
    using Result = R;
    static constexpr std::size_t kArity = sizeof...(P);
};

}  // namespace slots
