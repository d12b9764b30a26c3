#include <windows.h>
// After windows.h, whose types it uses.
#include <objbase.h>

#include <cstdio>

#include "app_project.h"
#include "command_line.h"
#include "engine_window.h"
#include "host_entry.h"

using ludo::host::AppProject;
using ludo::host::EngineWindow;

namespace {

int RunProgram() {
  // A console only when started from one, or under a debugger that has none.
  ludo::host::AttachOrOpenConsole();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  AppProject project = AppProject::InFolder("data");
  project.entryPointArguments = ludo::host::CollectArguments();
  // The program's own name, under which players' settings and saved matches have always been
  // kept; a renamed or copied program finds them there still.
  project.applicationName = "LudoQuenzy";

  EngineWindow window(project);
  if (!window.Open(L"Ludo Quenzy", POINT{10, 10}, SIZE{1080, 800})) {
    // Seen on a console or by a debugger; the player sees no window at all.
    const LudoEngineError& error = window.EngineError();
    if (error.code != LudoEngineErrorNone) {
      std::fprintf(stderr, "Ludo Quenzy: the engine could not start (%d): %s\n", error.code,
                   error.message);
    }
    return EXIT_FAILURE;
  }
  window.SetExitOnClose(true);
  window.ShowNormal();

  ludo::host::RunMessageLoop();

  CoUninitialize();
  return EXIT_SUCCESS;
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // The window, the engine and COM are gone when RunProgram returns.
  ludo::host::EndProcess(RunProgram());
}
