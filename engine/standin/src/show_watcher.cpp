/*
 * Logs the class name of a non-child window when it is told to show, using a thread hook that sees
 * sent messages before the window does.
 */
#include "show_watcher.h"

#include <windows.h>

#include <string>

#include "standin_log.h"

namespace ludo::standin {

namespace {

HHOOK hook = nullptr;

LRESULT CALLBACK BeforeMessage(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && sent->wParam == TRUE &&
      (GetWindowLongW(sent->hwnd, GWL_STYLE) & WS_CHILD) == 0) {
    wchar_t name[64] = {};
    GetClassNameW(sent->hwnd, name, 64);
    std::string ascii;
    for (const wchar_t* c = name; *c != 0; ++c) ascii += static_cast<char>(*c & 0x7f);
    StandinLog::Instance().Add("top-level shown " + ascii);
  }
  return CallNextHookEx(hook, code, wparam, lparam);
}

}  // namespace

void ShowWatcher::Start() {
  // A second hook would log each showing twice.
  if (hook != nullptr) return;
  hook = SetWindowsHookExW(WH_CALLWNDPROC, &BeforeMessage, nullptr, GetCurrentThreadId());
}

}  // namespace ludo::standin
