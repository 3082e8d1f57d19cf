#pragma once
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Assert.h"

namespace hh {

/// A recoverable failure: a message that names the file and the place.
struct Error {
    std::string message;
};

/// The value of an operation that can fail on bad input, or the error saying why.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_State(std::move(value)) {}
    Result(Error error) : m_State(std::move(error)) {}

    bool Ok() const { return std::holds_alternative<T>(m_State); }
    explicit operator bool() const { return Ok(); }

    T& Value() {
        HH_ASSERT(Ok(), "Value() of a failed Result");
        return std::get<T>(m_State);
    }
    const T& Value() const {
        HH_ASSERT(Ok(), "Value() of a failed Result");
        return std::get<T>(m_State);
    }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }

    const std::string& ErrorMessage() const {
        HH_ASSERT(!Ok(), "ErrorMessage() of a successful Result");
        return std::get<Error>(m_State).message;
    }
    Error TakeError() const { return std::get<Error>(m_State); }

private:
    std::variant<T, Error> m_State;
};

/// Success or the error saying why; for operations that return nothing.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : m_Error(std::move(error.message)), m_Failed(true) {}

    static Status Success() { return {}; }
    bool Ok() const { return !m_Failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorMessage() const { return m_Error; }

private:
    std::string m_Error;
    bool m_Failed = false;
};

} // namespace hh
