#include "host_entry.h"

#include <windows.h>

#include <cstdio>

#include "system_calls.h"

namespace ludo::host {

void AttachOrOpenConsole() {
  const SystemCalls& calls = Calls();
  if (!calls.attachConsole(ATTACH_PARENT_PROCESS) && calls.isDebuggerPresent()) {
    calls.openDebugConsole();
  }
}

void RunMessageLoop() {
  MSG message;
  while (Calls().getMessage(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void EndProcess(int code) {
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  // Not reached; ExitProcess only if the system refused to end us.
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace ludo::host
