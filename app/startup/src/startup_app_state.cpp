#include "startup/startup_app_state.h"

#include "data/local_store.h"
#include "game/match_services.h"
#include "monetization/ad_service.h"
#include "platform/instance_lock.h"
#include "platform/shared_result.h"
#include "session/ludo_app.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace ludo::detail {

namespace {

// Completes `result` from the event loop, not from inside the timer's own callback: the
// waiter may end and destroy that timer.
template <class T>
void completeSoon(SharedResult<T> result, T value) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [result, value]() mutable { result.complete(value); },
      Qt::QueuedConnection);
}

QCoro::Task<> runFirebase(std::shared_ptr<FirebaseStarter> starter, FirebaseOptions options,
                          SharedResult<bool> started) {
  try {
    co_await starter->initializeApp(std::move(options));
    started.complete(true);
  } catch (...) {
    started.complete(false);
  }
}

}  // namespace

StartupAppState::StartupAppState(StartupEnvironment environment)
    : _environment(std::move(environment)) {}

QCoro::Task<std::unique_ptr<ProviderContainer>> StartupAppState::initialize() {
  // The frame keeps its own copy: the state may be gone when a wait ends.
  const StartupEnvironment environment = _environment;
  Clock& clock = *environment.clock;
  // Runs alongside the steps below; a start-up that fails does not wait for it.
  SharedResult<> minimumSplash;
  auto minimumTimer = clock.startTimer(
      kMinimumSplash, [minimumSplash] { completeSoon(minimumSplash, std::monostate{}); });

  co_await environment.requestPortraitOrientations();
  std::shared_ptr<PreferenceStore> prefs = environment.obtainPreferences();
  // Two copies on one settings folder would overwrite each other's saved match; the second
  // one stops here, before it has read or written anything.
  auto lock = std::make_unique<InstanceLock>(prefs->filePath());
  if (lock->acquire() == InstanceLock::Result::heldElsewhere) throw AlreadyRunningError();
  auto store = std::make_shared<LocalStore>(prefs);
  co_await store->open();
  QString startupError;
  if (environment.firebaseConfigured) startupError = co_await startFirebase(environment);
  std::shared_ptr<AdService> adService = environment.createAdService(prefs);
  co_await minimumSplash;
  environment.beginActivityMonitor();

  auto scope = std::make_unique<ProviderContainer>();
  scope->override(storeProvider, store);
  if (!environment.assetFolder.isEmpty()) {
    // The default looks beside the program, where an installed or build-tree game keeps no
    // sounds: the match plays them from the app's own asset folder.
    auto services = std::make_shared<MatchServices>();
    services->assetFolder = environment.assetFolder;
    scope->override(matchServicesProvider, services);
  }
  new LudoApp(store, adService, startupError, scope.get());
  // Held for the rest of the run.
  lock.release()->setParent(scope.get());
  co_return scope;
}

QCoro::Task<QString> StartupAppState::startFirebase(StartupEnvironment environment) {
  SharedResult<bool> started;
  auto limit =
      environment.clock->startTimer(kFirebaseLimit, [started] { completeSoon(started, false); });
  runFirebase(environment.firebase, environment.firebaseOptions(), started);
  const bool ok = co_await started;
  limit->cancel();
  co_return ok ? QString() : QString::fromUtf8(kAccountServicesError);
}

}  // namespace ludo::detail
