#pragma once

#include <windows.h>

namespace ludo::host {

// The Windows calls whose effect a test cannot see under Wine (a console, the
// title bar's colour, a failing message queue), made through one table that a
// test may point at recording fakes.
struct SystemCalls {
  BOOL(WINAPI* attachConsole)(DWORD processId);
  BOOL(WINAPI* isDebuggerPresent)();
  void (*openDebugConsole)();
  HRESULT(WINAPI* setWindowAttribute)(HWND window, DWORD attribute, LPCVOID value, DWORD size);
  BOOL(WINAPI* getMessage)(LPMSG message, HWND window, UINT first, UINT last);
};

// The table in use; it starts out holding the real calls.
SystemCalls& Calls();

}  // namespace ludo::host
