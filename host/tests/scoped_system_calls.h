#pragma once

#include "system_calls.h"

namespace ludo::host::test_support {

// Lets a test replace entries of the host's system call table; the real
// calls come back when the object goes.
class ScopedSystemCalls {
 public:
  ScopedSystemCalls() : _saved(Calls()) {}
  ~ScopedSystemCalls() { Calls() = _saved; }
  ScopedSystemCalls(const ScopedSystemCalls&) = delete;
  ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

  SystemCalls& operator*() { return Calls(); }
  SystemCalls* operator->() { return &Calls(); }

 private:
  SystemCalls _saved;
};

}  // namespace ludo::host::test_support
