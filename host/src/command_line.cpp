/*
 * Fetches the process's command line from Windows and converts each argument from UTF-16 to UTF-8.
 */
#include "command_line.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cwchar>

namespace ludo::host {

namespace {
// The longest command line Windows accepts, so no argument can be longer.
constexpr size_t kMaximumUnits = 32767;
}  // namespace

std::vector<std::string> CollectArguments() {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
  if (split == nullptr) return arguments;
  // Starts at 1 to skip the program name. An argument that cannot be converted stays as an empty
  // string, so later ones keep their positions.
  for (int i = 1; i < count; ++i) arguments.push_back(ToUtf8(split[i]));
  // One block holds the array and its strings, so it is freed once, after the last conversion.
  LocalFree(split);
  return arguments;
}

std::string ToUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  const int length = static_cast<int>(wcsnlen(text, kMaximumUnits));
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0,
                                       nullptr, nullptr);
  // Zero means either empty text or invalid UTF-16; both give an empty string.
  if (size == 0) return {};
  std::string converted(static_cast<size_t>(size), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, converted.data(), size,
                          nullptr, nullptr) == 0) {
    return {};
  }
  return converted;
}

}  // namespace ludo::host
