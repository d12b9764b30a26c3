/*
 * Ties the engine's life to the window's. Creating the window checks the engine version, starts
 * the engine, registers plug-ins and attaches the view; the window is shown only once a first
 * frame is ready. Messages go to the engine while a controller exists, then to the base window
 * unless the engine answered them.
 */
#include "engine_window.h"

#include "plugin_registrant.h"

#include <cstdio>
#include <vector>

namespace ludo::host {

// Keeps its own copy, so the caller's project need not outlive the window.
EngineWindow::EngineWindow(const AppProject& project) : _project(project) {}

EngineWindow::~EngineWindow() {
  // A controller is still held only when the window never got as far as WM_DESTROY.
  LudoEngineViewControllerDestroy(_viewController);
  _viewController = nullptr;
}

bool EngineWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) return false;
  const RECT client = ClientRect();
  std::vector<const char*> argumentPointers;
  // The description points into _project and argumentPointers, so both must stay unchanged until
  // the controller has been created.
  const LudoEngineProject project = _project.Describe(argumentPointers);
  LudoEngineViewControllerRef previous = _viewController;
  // Cleared before the destroy call, so a message arriving during teardown finds no controller to
  // use.
  _viewController = nullptr;
  LudoEngineViewControllerDestroy(previous);
  // Removes the error of an earlier attempt.
  _engineError = LudoEngineError{};
  // An older engine than this host was built for may lack what the host relies on.
  const uint32_t engineVersion = LudoEngineGetApiVersion();
  // An equal or newer version passes.
  if (engineVersion < LUDO_ENGINE_API_VERSION) {
    _engineError.code = LudoEngineErrorIncompatibleVersion;
    std::snprintf(_engineError.message, sizeof _engineError.message,
                  "the engine's interface version %u is older than this program's %u",
                  static_cast<unsigned>(engineVersion),
                  static_cast<unsigned>(LUDO_ENGINE_API_VERSION));
    return false;
  }
  _viewController = LudoEngineViewControllerCreate(
      client.right - client.left, client.bottom - client.top, &project, &_engineError);

  LudoEngineRef engine = LudoEngineViewControllerGetEngine(_viewController);
  HWND view = static_cast<HWND>(LudoEngineViewControllerGetViewWindow(_viewController));
  if (engine == nullptr || view == nullptr) return false;

  // Before the view is shown, so the app finds every channel answered from its first frame.
  RegisterAllPlugins(engine);
  AttachContent(view);
  // Set before the redraw is forced, so the frame it produces is the one that shows the window.
  LudoEngineSetNextFrameCallback(engine, &EngineWindow::ShowAfterFirstFrame, this);
  LudoEngineViewControllerForceRedraw(_viewController);
  return true;
}

void EngineWindow::ShowAfterFirstFrame(void* window) {
  static_cast<EngineWindow*>(window)->ShowNormal();
}

void EngineWindow::OnWindowDestroyed() {
  LudoEngineViewControllerRef controller = _viewController;
  // Cleared first for the same reason as on creation; it also leaves the destructor nothing to
  // destroy twice.
  _viewController = nullptr;
  LudoEngineViewControllerDestroy(controller);
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (_viewController != nullptr) {
    intptr_t result = 0;
    // A message the engine handles ends here with its result, and the base window does not see it.
    if (LudoEngineViewControllerHandleTopLevelMessage(_viewController, window, message, wparam,
                                                      lparam, &result)) {
      return result;
    }
  }
  // Tested again because this point is also reached without a controller. The message still goes
  // on to the base window afterwards.
  if (message == WM_FONTCHANGE && _viewController != nullptr) {
    LudoEngineReloadSystemFonts(LudoEngineViewControllerGetEngine(_viewController));
  }
  return Win32Window::HandleMessage(window, message, wparam, lparam);
}

}  // namespace ludo::host
