/*
 * Remembers the DWORD found under the key, writes the test's own, and puts the remembered one back
 * on destruction. Both writes go through Write, where an empty optional deletes the value.
 */
#include "scoped_registry_value.h"

namespace ludo::host::test_support {

ScopedRegistryValue::ScopedRegistryValue(const wchar_t* key, const wchar_t* name,
                                         std::optional<DWORD> value)
    : _key(key), _name(name) {
  DWORD previous = 0;
  DWORD size = sizeof previous;
  // With no DWORD to read, _previous stays empty and the destructor deletes the name.
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &previous, &size) ==
      ERROR_SUCCESS) {
    _previous = previous;
  }
  Write(value);
}

ScopedRegistryValue::~ScopedRegistryValue() {
  Write(_previous);
}

void ScopedRegistryValue::Write(const std::optional<DWORD>& value) {
  if (value) {
    const DWORD data = *value;
    RegSetKeyValueW(HKEY_CURRENT_USER, _key.c_str(), _name.c_str(), REG_DWORD, &data, sizeof data);
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, _key.c_str(), _name.c_str());
  }
}

}  // namespace ludo::host::test_support
