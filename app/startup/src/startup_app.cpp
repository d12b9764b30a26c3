/*
 * Runs the start-up sequence once and publishes either the app or a failure message through one
 * changed() signal.
 */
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
  const char* failure = nullptr;
  try {
    scope = co_await _state->initialize();
  } catch (const detail::AlreadyRunningError&) {
    failure = kAlreadyRunning;
  } catch (...) {
    failure = kStorageError;
  }
  // Start-up may outlast this object, so the outcome stays in locals until this check has shown
  // that the members still exist.
  if (!self) co_return;
  if (failure) {
    _message = QString::fromUtf8(failure);
  } else {
    _scope = std::move(scope);
    _app = _scope->findChild<LudoApp*>();
  }
  emit changed();
}

}  // namespace ludo
