// Failures as values for the host side and the tools: a Result holds either a
// value or an Error with a code (a DOS or platform error number where one fits) and
// a message for people.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

struct Error {
    std::uint16_t code = 0;
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T* operator->() { return &value(); }
    T& operator*() { return value(); }
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

// For operations that give nothing back but may fail.
struct Done {};
using Status = Result<Done>;
inline Status Success() { return Done{}; }
