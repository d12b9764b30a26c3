#pragma once

#include <engine/engine_api.h>
#include <engine_common/creation_error.h>
#include <engine_common/window_lifecycle.h>

#include <memory>

#include "standin_engine.h"
#include "standin_view.h"

namespace ludo::standin {

// Owns the stand-in engine and its view. It checks the project's files as a
// real engine would; LUDO_STANDIN_FAIL set to "graphics" makes the view fail.
class StandinViewController {
 public:
  StandinViewController() = default;
  ~StandinViewController();
  engine::CreationFailure Start(int width, int height, const LudoEngineProject* project);
  StandinViewController(const StandinViewController&) = delete;
  StandinViewController& operator=(const StandinViewController&) = delete;

  StandinEngine* Engine() const { return _engine.get(); }
  StandinView* View() const { return _view.get(); }

  bool HandleTopLevelMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam,
                             intptr_t* result);

  // Process-wide, so a test can set it before the host creates the controller.
  static void ConsumeMessage(uint32_t message, intptr_t result);
  static void ForgetConsumedMessage();

 private:
  std::unique_ptr<StandinEngine> _engine;
  std::unique_ptr<StandinView> _view;
  engine::WindowLifecycle _lifecycle;
};

}  // namespace ludo::standin
