/*
 * Lets tests run start-up on a hand-moved clock, over a temporary settings file and with a
 * scripted Firebase start. make() returns a StartupEnvironment whose callbacks log their names in
 * steps before doing their work, so a test can check the order even when a step fails. The delay
 * and the failure flag are read when a callback runs, not when make() is called, so they can be
 * set in between.
 */
#pragma once

#include "monetization/ad_service.h"
#include "platform/manual_clock.h"
#include "platform/preference_store.h"
#include "platform/shared_result.h"
#include "platform/storage_error.h"
#include "startup/startup_environment.h"

#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

namespace ludo::testing {

// A Firebase start that succeeds or fails after a delay on the manual clock, or never ends
// until the test releases it.
class FakeFirebase : public FirebaseStarter {
 public:
  enum class Outcome { succeed, fail, never };

  FakeFirebase(ManualClock& clock, Outcome outcome, std::chrono::milliseconds after)
      : _clock(clock), _outcome(outcome), _after(after) {}
  ~FakeFirebase() override { release(); }

  QCoro::Task<> initializeApp(FirebaseOptions options) override {
    ++calls;
    received = options;
    if (_outcome == Outcome::never) {
      // Waits on a local handle to the same shared result, so release() can end the wait from
      // outside.
      SharedResult<> released = _released;
      co_await released;
      co_return;
    }
    co_await _clock.sleep(_after);
    // A failure also comes after the delay, so a test can place it before or after the minimum
    // splash.
    if (_outcome == Outcome::fail) throw FirebaseUnavailable("offline");
  }
  void release() { _released.complete(); }

  int calls = 0;
  std::optional<FirebaseOptions> received;

 private:
  ManualClock& _clock;
  Outcome _outcome;
  std::chrono::milliseconds _after;
  SharedResult<> _released;
};

// Start-up over a temporary preference file and the manual clock, noting each step it takes.
struct FakeEnvironment {
  ManualClock clock;
  QTemporaryDir folder;
  QStringList steps;
  std::chrono::milliseconds orientationTakes{0};
  bool storeFails = false;

  // The callbacks hold this and the clock's address, so the FakeEnvironment must outlive every
  // start-up built from it.
  StartupEnvironment make(bool firebaseConfigured = false,
                          std::shared_ptr<FirebaseStarter> firebase = nullptr) {
    StartupEnvironment environment;
    environment.clock = &clock;
    environment.requestPortraitOrientations = [this]() -> QCoro::Task<> {
      steps << "orientation";
      // A zero delay does not suspend, so build() runs straight on to the next steps.
      if (orientationTakes.count() > 0) co_await clock.sleep(orientationTakes);
    };
    environment.obtainPreferences = [this] {
      steps << "preferences";
      if (storeFails) throw StorageError("disk refused");
      return std::make_shared<PreferenceStore>(folder.filePath("preferences.ini"));
    };
    environment.firebaseConfigured = firebaseConfigured;
    environment.firebaseOptions = [] {
      FirebaseOptions options;
      options.projectId = "ludo-test";
      return options;
    };
    environment.firebase = firebase;
    environment.createAdService = [this](std::shared_ptr<PreferenceStore> prefs) {
      steps << "adService";
      return std::make_shared<AdService>(std::move(prefs));
    };
    environment.beginActivityMonitor = [this] { steps << "activityMonitor"; };
    return environment;
  }
};

}  // namespace ludo::testing
