/*
 * Keeps one process-wide table of the real calls, returned by reference so entries can be
 * replaced.
 */
#include "system_calls.h"

#include <dwmapi.h>

#include "debug_console.h"

namespace ludo::host {

SystemCalls& Calls() {
  static SystemCalls calls{&AttachConsole, &IsDebuggerPresent, &OpenDebugConsole,
                           &DwmSetWindowAttribute, &GetMessageW};
  return calls;
}

}  // namespace ludo::host
