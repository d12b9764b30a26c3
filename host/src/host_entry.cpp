#include "host_entry.h"

#include <windows.h>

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

}  // namespace ludo::host
