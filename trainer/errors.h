// SPDX-License-Identifier: MIT
// The errors the training logic raises. Each carries the exact text that the error box shows;
// a handler that raises one stops where it is and keeps every change it made before.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tapwise {

// Base of every error the trainer raises on purpose.
class TrainerError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A checked signed integer operation would leave its range.
class EIntOverflow : public TrainerError {
  public:
    EIntOverflow() : TrainerError("Integer overflow") {}
};

// An integer division by zero.
class EDivByZero : public TrainerError {
  public:
    EDivByZero() : TrainerError("Division by zero") {}
};

// A key set position outside 0 to count - 1 was read or deleted.
class EStringListError : public TrainerError {
  public:
    explicit EStringListError(std::int64_t index)
        : TrainerError("List index out of bounds (" + std::to_string(index) + ")") {}
};

// A text that is not number text was read back as a number.
class EConvertError : public TrainerError {
  public:
    explicit EConvertError(std::string_view text) : TrainerError(messageFor(text)) {}

  private:
    static std::string messageFor(std::string_view text) {
        std::string message = "'";
        message.append(text).append("' is not a valid floating point value");
        return message;
    }
};

// The typing area handed over something that is not exactly one UTF-8 encoded character.
class EInvalidCharacter : public TrainerError {
  public:
    EInvalidCharacter() : TrainerError("A typed key must be exactly one UTF-8 character") {}
};

}  // namespace tapwise
