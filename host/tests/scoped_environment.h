#pragma once

#include <windows.h>

#include <string>

namespace ludo::host::test_support {

// Sets an environment variable for the life of the object (and for programs
// started meanwhile), then removes it again.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : _name(name) {
    SetEnvironmentVariableA(name, value.c_str());
  }
  ~ScopedEnvironment() { SetEnvironmentVariableA(_name.c_str(), nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string _name;
};

}  // namespace ludo::host::test_support
