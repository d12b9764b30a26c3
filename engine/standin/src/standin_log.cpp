/*
 * Records lines of text in one process-wide object, in memory and, when an environment variable
 * names a file, in that file too. One mutex covers both, so lines added from several threads stay
 * whole. Clear empties the memory only; the file keeps its lines.
 */
#include "standin_log.h"

#include <windows.h>

#include <cstdio>

namespace ludo::standin {

StandinLog& StandinLog::Instance() {
  static StandinLog log;
  return log;
}

void StandinLog::Add(const std::string& line) {
  std::lock_guard lock(_mutex);
  _text += line;
  _text += '\n';
  const std::string path = EnvironmentValue("LUDO_STANDIN_LOG");
  if (path.empty()) return;
  // Opened per line so that the record survives however the host ends.
  if (FILE* file = std::fopen(path.c_str(), "ab")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string StandinLog::Text() const {
  std::lock_guard lock(_mutex);
  return _text;
}

void StandinLog::Clear() {
  std::lock_guard lock(_mutex);
  _text.clear();
}

std::string EnvironmentValue(const char* name) {
  char buffer[1024];
  const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  // A value that does not fit with its terminator counts as not set: 1023 characters is the
  // longest returned.
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

HINSTANCE StandinModule() {
  HMODULE module = nullptr;
  // Asking by an address in this code finds the module that holds it, even a DLL inside another
  // program; the unchanged count means the handle needs no freeing.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&StandinModule), &module);
  return module;
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

}  // namespace ludo::standin
