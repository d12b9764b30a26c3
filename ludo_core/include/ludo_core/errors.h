#pragma once

#include <stdexcept>
#include <string>

namespace ludo {

// A rule violation. what() is the text a player sees: "Bad state: " + message().
class StateError : public std::logic_error {
 public:
  explicit StateError(const std::string& message)
      : std::logic_error("Bad state: " + message), _message(message) {}
  const std::string& message() const { return _message; }

 private:
  std::string _message;
};

// A bad argument, e.g. a die value outside 1..6 or an invalid seat set-up.
// what() is "Invalid argument(s): <message>", or "Invalid argument (<name>): <message>: <value>"
// when the argument is named.
class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(const std::string& message)
      : std::invalid_argument("Invalid argument(s): " + message), _message(message) {}
  ArgumentError(const std::string& name, const std::string& value, const std::string& message)
      : std::invalid_argument("Invalid argument (" + name + "): " + message + ": " + value),
        _message(message) {}
  const std::string& message() const { return _message; }

 private:
  std::string _message;
};

// A stored document that cannot be read: a missing key, a value of the wrong type,
// or a value outside the range the engine can index.
class DocumentError : public std::runtime_error {
 public:
  explicit DocumentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ludo
