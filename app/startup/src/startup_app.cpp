#include "startup/startup_app.h"

#include <QPointer>

namespace ludo {

StartupApp::StartupApp(StartupEnvironment environment, QObject* parent)
    : QObject(parent), _environment(std::move(environment)) {}

StartupApp::~StartupApp() = default;

void StartupApp::build() {
  if (_state) return;
  _state = std::make_unique<detail::StartupAppState>(std::move(_environment));
  run();
}

QCoro::Task<> StartupApp::run() {
  QPointer<StartupApp> self(this);
  std::unique_ptr<ProviderContainer> scope;
  bool failed = false;
  try {
    scope = co_await _state->initialize();
  } catch (...) {
    failed = true;
  }
  if (!self) co_return;
  if (failed) {
    _message = QString::fromUtf8(kStorageError);
  } else {
    _scope = std::move(scope);
    _app = _scope->findChild<LudoApp*>();
  }
  emit changed();
}

}  // namespace ludo
