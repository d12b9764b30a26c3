#pragma once

#include "platform/provider_container.h"
#include "startup/startup_environment.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace ludo::detail {

// Another copy of the game runs on the same settings folder.
class AlreadyRunningError : public std::runtime_error {
 public:
  AlreadyRunningError() : std::runtime_error("The game is already running.") {}
};

// The start-up sequence of the root view. Runs once per run of the app.
class StartupAppState {
 public:
  static constexpr std::chrono::milliseconds kMinimumSplash{1000};
  static constexpr std::chrono::milliseconds kFirebaseLimit{6000};
  static constexpr const char* kAccountServicesError =
      "Account services could not start. Check your connection and restart.";

  explicit StartupAppState(StartupEnvironment environment);

  // The root scope for the rest of the run: storeProvider bound to the new store, holding the
  // LudoApp. Throws the error of the step that failed.
  QCoro::Task<std::unique_ptr<ProviderContainer>> initialize();

 private:
  // The start-up error: empty, or the account-services message on failure or time-out.
  static QCoro::Task<QString> startFirebase(StartupEnvironment environment);

  StartupEnvironment _environment;
};

}  // namespace ludo::detail
