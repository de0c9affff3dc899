#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kelpmill {

/// Why a fallible operation failed: a stable code for callers and a message for people.
struct Error {
  std::string code;
  std::string message;
};

/// A value or the error that prevented it.
template <typename T> class [[nodiscard]] Result {
public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  [[nodiscard]] bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  [[nodiscard]] const T& value() const& { return std::get<T>(state_); }
  [[nodiscard]] T&& value() && { return std::get<T>(std::move(state_)); }
  [[nodiscard]] const Error& error() const { return std::get<Error>(state_); }

private:
  std::variant<T, Error> state_;
};

/// Nothing, or the error that stopped an action.
using Status = Result<std::monostate>;

} // namespace kelpmill
