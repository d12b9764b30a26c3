#pragma once

#include <engine/engine_api.h>

#include "app_project.h"
#include "win32_window.h"

namespace ludo::host {

// The main window: starts the engine for the app project once the frame
// exists, registers the plug-ins, shows the engine's view as its content and
// lets the engine see every message first.
class EngineWindow : public Win32Window {
 public:
  explicit EngineWindow(const AppProject& project);
  ~EngineWindow() override;

  // Why the engine did not start, after an Open that failed for it; code 0 otherwise.
  const LudoEngineError& EngineError() const { return _engineError; }

 protected:
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnWindowCreated() override;
  void OnWindowDestroyed() override;

 private:
  static void ShowAfterFirstFrame(void* window);

  AppProject _project;
  LudoEngineViewControllerRef _viewController = nullptr;
  LudoEngineError _engineError{};
};

}  // namespace ludo::host
