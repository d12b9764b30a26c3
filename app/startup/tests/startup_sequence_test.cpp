/*
 * Drives the whole start-up sequence on a manual clock and checks the order of its steps, its
 * timing and what the player gets on failure. Each test makes a FakeEnvironment first, then one or
 * more StartupApps from it, calls build() and moves the clock. The fake steps take no time unless
 * told to, so build() alone runs as far as the first wait, be it for Firebase or for the minimum
 * splash.
 */
#include "data/local_store.h"
#include "fake_environment.h"
#include "game/match_services.h"
#include "startup/startup_app.h"

#include <gtest/gtest.h>
#include <QDir>

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::FakeEnvironment;
using testing::FakeFirebase;

// Advances the clock a millisecond at a time until start-up has produced the app.
std::chrono::milliseconds timeToReady(ManualClock& clock, StartupApp& startup) {
  std::chrono::milliseconds elapsed{0};
  // The one-minute cap ends the loop when start-up fails or hangs; the caller's expected time then
  // does not match.
  while (!startup.ready() && elapsed < 1min) {
    clock.advance(1ms);
    elapsed += 1ms;
  }
  return elapsed;
}

TEST(StartupSequenceTest, StepsRunInOrderAndTheSplashStaysOneSecond) {
  FakeEnvironment env;
  StartupApp startup(env.make());
  int changes = 0;
  QObject::connect(&startup, &StartupApp::changed, [&] { ++changes; });
  startup.build();
  startup.build();  // later builds reuse the sequence already running

  // The ad service is already made, but the activity monitor waits for the minimum splash.
  EXPECT_EQ(env.steps, QStringList({"orientation", "preferences", "adService"}));
  EXPECT_FALSE(startup.ready());
  EXPECT_EQ(startup.message(), "");
  env.clock.advance(999ms);
  EXPECT_FALSE(startup.ready()) << "start-up finished early but the splash waits";
  env.clock.advance(1ms);
  ASSERT_TRUE(startup.ready());
  // The second build() found the state in place and returned, so a single run reported its end.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(env.steps, QStringList({"orientation", "preferences", "adService", "activityMonitor"}));

  LudoApp* app = startup.app();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->startupError(), "");
  ASSERT_NE(app->adService(), nullptr);
  ASSERT_NE(app->store(), nullptr);
  EXPECT_EQ(startup.scope()->read(storeProvider), app->store()) << "the store is bound in scope";
  EXPECT_EQ(app->store()->prefs().filePath(), env.folder.filePath("preferences.ini"));
}

TEST(StartupSequenceTest, TheMatchPlaysItsSoundsFromTheAppsAssetFolder) {
  FakeEnvironment env;
  StartupEnvironment environment = env.make();
  environment.assetFolder = "/opt/ludo/assets";
  StartupApp startup(std::move(environment));
  startup.build();
  env.clock.advance(1s);
  ASSERT_TRUE(startup.ready());
  EXPECT_EQ(startup.scope()->read(matchServicesProvider)->assetFolder, "/opt/ludo/assets");
  LudoApp* app = startup.app();
  EXPECT_EQ(app->scope(), startup.scope()) << "pages reach the match through the app";
}

TEST(StartupSequenceTest, SlowStartUpShowsTheAppAsSoonAsItIsDone) {
  FakeEnvironment env;
  env.orientationTakes = 3s;
  StartupApp startup(env.make());
  startup.build();
  // The minimum splash is timed from the start of the sequence, alongside the orientation step, so
  // the total is 3 s and not 4 s.
  EXPECT_EQ(timeToReady(env.clock, startup), 3s);
}

TEST(StartupSequenceTest, StorageFailureShowsItsMessageAtOnceAndStaysThere) {
  FakeEnvironment env;
  env.storeFails = true;
  StartupApp startup(env.make());
  startup.build();
  // The exception leaves the sequence before it reaches the wait for the minimum splash, so no
  // clock step is needed.
  EXPECT_EQ(startup.message(), StartupApp::kStorageError) << "no wait for the minimum splash";
  env.clock.advance(10s);
  EXPECT_FALSE(startup.ready());
  EXPECT_EQ(startup.app(), nullptr);
  EXPECT_EQ(env.steps, QStringList({"orientation", "preferences"}));
}

// A second copy on the same settings folder once restored a stale match and saved it over the
// first copy's progress. It stops at the splash with words for the player, having read and
// written nothing; when the first copy is gone, the next start takes over.
TEST(StartupSequenceTest, ASecondCopyOnTheSameFolderSaysTheGameIsRunning) {
  FakeEnvironment env;
  auto first = std::make_unique<StartupApp>(env.make());
  first->build();
  env.clock.advance(1s);
  ASSERT_TRUE(first->ready());
  const QStringList before = QDir(env.folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);

  // The same environment gives the same settings path, which is what the instance lock is made
  // from.
  auto second = std::make_unique<StartupApp>(env.make());
  second->build();
  env.clock.advance(1s);
  EXPECT_FALSE(second->ready());
  EXPECT_EQ(second->message(), StartupApp::kAlreadyRunning);
  EXPECT_FALSE(second->message().contains(env.folder.path()));
  EXPECT_EQ(QDir(env.folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), before);

  // The first copy ends (its scope, with the lock, goes); a new start owns the folder.
  first.reset();
  StartupApp third(env.make());
  third.build();
  env.clock.advance(1s);
  EXPECT_TRUE(third.ready());
  EXPECT_EQ(third.message(), "");
}

// One way a Firebase start can go, with the calls, error and ready time expected; readyAt counts
// from build() on the manual clock.
struct FirebaseCase {
  const char* name;
  bool configured;
  FakeFirebase::Outcome outcome;
  std::chrono::milliseconds after;
  // Expected:
  int calls;
  bool error;
  std::chrono::milliseconds readyAt;
};

class StartupFirebaseTest : public ::testing::TestWithParam<FirebaseCase> {};

TEST_P(StartupFirebaseTest, AccountServicesNeverStopStartUp) {
  const FirebaseCase& c = GetParam();
  FakeEnvironment env;
  auto firebase = std::make_shared<FakeFirebase>(env.clock, c.outcome, c.after);
  StartupApp startup(env.make(c.configured, firebase));
  startup.build();
  EXPECT_EQ(timeToReady(env.clock, startup), c.readyAt);
  ASSERT_TRUE(startup.ready());
  EXPECT_EQ(firebase->calls, c.calls);
  if (c.calls > 0) {
    ASSERT_TRUE(firebase->received.has_value());
    EXPECT_EQ(firebase->received->projectId, "ludo-test");
  }
  EXPECT_EQ(startup.app()->startupError(),
            c.error ? detail::StartupAppState::kAccountServicesError : "");
  EXPECT_TRUE(env.steps.indexOf("adService") > env.steps.indexOf("preferences"));
  // The suspended start holds its own shared pointer to the fake, so the destructor's release()
  // could not run first.
  firebase->release();  // lets a start that never finished end with the test
}

// Firebase and the minimum splash start together, so the app is ready at the later of the two: 400
// ms gives 1 s, 2500 ms gives 2.5 s. A failure at 2 s ends the wait there, and a start that never
// ends is given up at the 6 s limit. NotConfigured would fail if called, so its missing error
// shows that it was not.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFirebaseTest,
    ::testing::Values(
        FirebaseCase{"NotConfigured", false, FakeFirebase::Outcome::fail, 0ms, 0, false, 1s},
        FirebaseCase{"StartsQuickly", true, FakeFirebase::Outcome::succeed, 400ms, 1, false, 1s},
        FirebaseCase{"StartsSlowly", true, FakeFirebase::Outcome::succeed, 2500ms, 1, false,
                     2500ms},
        FirebaseCase{"Fails", true, FakeFirebase::Outcome::fail, 2s, 1, true, 2s},
        FirebaseCase{"NeverFinishes", true, FakeFirebase::Outcome::never, 0ms, 1, true, 6s}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ludo
