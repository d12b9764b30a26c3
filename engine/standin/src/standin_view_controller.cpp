#include "standin_view_controller.h"

#include <string>

#include "show_watcher.h"
#include "standin_log.h"

namespace ludo::standin {

namespace {

bool consumeSet = false;
uint32_t consumedMessage = 0;
intptr_t consumedResult = 0;

std::string Text(const char* value) {
  return value == nullptr ? "(none)" : Hex(value);
}

void LogProject(const LudoEngineProject* project) {
  StandinLog& log = StandinLog::Instance();
  if (project == nullptr) {
    log.Add("project (none)");
    return;
  }
  log.Add("assets " + Text(project->assetFolder));
  log.Add("icu " + Text(project->icuDataFile));
  log.Add("app " + Text(project->appLibrary));
  log.Add("entry " + Text(project->entryPoint));
  log.Add("arguments " + std::to_string(project->entryPointArgumentCount));
  for (size_t i = 0; i < project->entryPointArgumentCount; ++i) {
    log.Add("argument " + Hex(project->entryPointArguments[i]));
  }
}

}  // namespace

StandinViewController::StandinViewController(int width, int height,
                                             const LudoEngineProject* project) {
  ShowWatcher::Start();
  StandinLog& log = StandinLog::Instance();
  log.Add("create " + std::to_string(width) + " " + std::to_string(height));
  LogProject(project);
  const std::string failure = EnvironmentValue("LUDO_STANDIN_FAIL");
  if (failure == "engine") {
    log.Add("engine failed");
    return;
  }
  _engine = std::make_unique<StandinEngine>();
  if (failure == "view") {
    log.Add("view failed");
    return;
  }
  _view = std::make_unique<StandinView>(*_engine, width, height);
  if (_view->Window() == nullptr) {
    log.Add("view failed");
    _view.reset();
    return;
  }
  _engine->AttachView(_view.get());
}

StandinViewController::~StandinViewController() {
  _view.reset();
  _engine.reset();
  StandinLog::Instance().Add("shut down");
}

void StandinViewController::ForgetConsumedMessage() {
  consumeSet = false;
}

bool StandinViewController::HandleTopLevelMessage(void*, uint32_t message, uintptr_t, intptr_t,
                                                  intptr_t* result) {
  StandinLog::Instance().Add("message " + std::to_string(message));
  if (!consumeSet || message != consumedMessage) return false;
  if (result != nullptr) *result = consumedResult;
  return true;
}

void StandinViewController::ConsumeMessage(uint32_t message, intptr_t result) {
  consumeSet = true;
  consumedMessage = message;
  consumedResult = result;
}

}  // namespace ludo::standin
