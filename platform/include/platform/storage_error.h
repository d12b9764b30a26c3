#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace ludo {

// The game's files could not be read or written (read-only folder, full disk, odd file, ...).
// Its message is shown to the player, so it names no file; the technical detail goes to
// standard error where it is thrown (see failStorage).
class StorageError : public std::runtime_error {
 public:
  explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

// Writes `detail` (which may name files and system errors) to standard error, then throws
// StorageError with `message`.
[[noreturn]] void failStorage(const std::string& message, const QString& detail);

}  // namespace ludo
