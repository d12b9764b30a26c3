/*
 * Cuts the running test program's path after its last slash and appends the host program's file
 * name.
 */
#include "program_files.h"

#include <windows.h>

namespace ludo::host::test_support {

std::wstring HostProgramPath() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return folder + L"LudoQuenzy.exe";
}

}  // namespace ludo::host::test_support
