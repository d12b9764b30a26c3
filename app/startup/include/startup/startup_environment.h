#pragma once

#include "config/firebase_options.h"
#include "config/firebase_starter.h"
#include "platform/clock.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace ludo {

class AdService;
class PreferenceStore;

// What the start-up sequence takes from the platform and the build, one hook per step, so
// that tests can put fakes and a manual clock in place.
struct StartupEnvironment {
  Clock* clock = nullptr;
  std::function<QCoro::Task<>()> requestPortraitOrientations;
  // Throws when the store cannot be had.
  std::function<std::shared_ptr<PreferenceStore>()> obtainPreferences;
  bool firebaseConfigured = false;
  std::function<FirebaseOptions()> firebaseOptions;
  std::shared_ptr<FirebaseStarter> firebase;
  std::function<std::shared_ptr<AdService>(std::shared_ptr<PreferenceStore>)> createAdService;
  // Starts the activity monitor without waiting for it.
  std::function<void()> beginActivityMonitor;
  // The folder of the packaged assets ("audio/" and the rest) that the match's sounds play
  // from; empty leaves the match services' own default.
  QString assetFolder;

  // The platform, the build's configuration and the system clock.
  static StartupEnvironment standard();
};

}  // namespace ludo
