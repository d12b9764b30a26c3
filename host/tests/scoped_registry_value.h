#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace ludo::host::test_support {

// Puts a DWORD (or nothing) under a current-user key for the life of the
// object and brings back what was there before.
class ScopedRegistryValue {
 public:
  ScopedRegistryValue(const wchar_t* key, const wchar_t* name, std::optional<DWORD> value);
  ~ScopedRegistryValue();
  ScopedRegistryValue(const ScopedRegistryValue&) = delete;
  ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;

 private:
  void Write(const std::optional<DWORD>& value);

  std::wstring _key;
  std::wstring _name;
  std::optional<DWORD> _previous;
};

}  // namespace ludo::host::test_support
