#pragma once

#include <windows.h>

#include <mutex>
#include <string>

namespace ludo::standin {

// The record a test reads: kept in memory for tests in the same process and
// appended to the file named by LUDO_STANDIN_LOG for tests that start the host.
class StandinLog {
 public:
  static StandinLog& Instance();

  void Add(const std::string& line);
  std::string Text() const;
  void Clear();

 private:
  mutable std::mutex _mutex;
  std::string _text;
};

// The value of an environment variable, empty when it is not set.
std::string EnvironmentValue(const char* name);

// The stand-in engine's own module, whose window classes it registers.
HINSTANCE StandinModule();

// Bytes as lowercase hexadecimal, so that empty and non-ASCII text stay exact in the log.
std::string Hex(const std::string& bytes);

}  // namespace ludo::standin
