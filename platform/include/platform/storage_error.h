#pragma once

#include <stdexcept>
#include <string>

namespace ludo {

// The preference store could not read or write its file (read-only folder, full disk, ...).
class StorageError : public std::runtime_error {
 public:
  explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ludo
