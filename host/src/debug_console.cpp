#include "debug_console.h"

#include <engine/engine_api.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace ludo::host {

void OpenDebugConsole() {
  if (!AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
    _dup2(_fileno(stdout), 1);
  }
  // Falls back to standard output's descriptor, which is known to work by now.
  if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
    _dup2(_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio(true);
  LudoEngineResyncOutputStreams();
}

}  // namespace ludo::host
