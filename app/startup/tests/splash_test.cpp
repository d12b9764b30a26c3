/*
 * Checks the dots' poses and the splash gate's state without drawing anything. Two kinds of time
 * are at work: the gate's one-second timer runs on a ManualClock that a test advances by hand,
 * while pictures decode on real worker threads and report through the event loop, which
 * eventsUntil() turns. Tests that need particular picture files point the global asset root at a
 * folder and put the old root back at the end.
 */
#include "platform/manual_clock.h"
#include "startup/splash_dots.h"
#include "startup/splash_gate_state.h"
#include "theme/app_assets.h"
#include "theme/asset_image.h"
#include "theme/backdrop_picture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ludo {
namespace {

using namespace std::chrono_literals;

// Runs the event loop until `done` holds or `ms` have passed; says whether it held.
bool eventsUntil(const std::function<bool()>& done, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    // Checked after done(), so a condition that already holds succeeds even with no time left.
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

TEST(SplashDotsTest, LiftsOneDotEveryQuarterCycleFromRightToLeft) {
  struct Case {
    double t;
    double lifts[SplashDots::kCount];
  };
  // With a full lift of 8, dot 2 at t = 0 has phase 0.5 and is at the top. For dot 0, t = -0.75
  // wraps to phase 0.25 and lifts 4, as do 0.25 and 1.25.
  for (const Case& c : {Case{0, {0, 4, 8, 4}}, Case{0.25, {4, 8, 4, 0}}, Case{0.5, {8, 4, 0, 4}},
                        Case{-0.75, {4, 8, 4, 0}}, Case{1.25, {4, 8, 4, 0}}}) {
    for (int i = 0; i < SplashDots::kCount; ++i) {
      const SplashDots::Pose pose = SplashDots::pose(c.t, i);
      EXPECT_NEAR(pose.lift, c.lifts[i], 1e-9) << "t=" << c.t << " dot " << i;
      EXPECT_NEAR(pose.blurRadius, c.lifts[i], 1e-9) << "glows while lifted";
    }
  }
}

TEST(SplashGateStateTest, AnimationRunsUntilReadyAndAQuarterCycleIs400Ms) {
  ManualClock clock;
  SplashGateState state(clock, nullptr);
  EXPECT_TRUE(state.loadingRunning());
  state.loading().setCurrentTime(400);
  EXPECT_NEAR(state.loadingValue(), 0.25, 1e-9);
  // 2400 ms is one whole 1600 ms cycle plus 800 ms, hence half-way.
  state.loading().setCurrentTime(1600 + 800);
  EXPECT_NEAR(state.loadingValue(), 0.5, 1e-9) << "it repeats";
  state.setReady(true);
  EXPECT_FALSE(state.loadingRunning());
}

TEST(SplashGateStateTest, MessageLineIsNeverEmpty) {
  ManualClock clock;
  SplashGateState state(clock, nullptr);
  EXPECT_EQ(state.shownMessage(), "Preparing your game…");
  state.setMessage("Unable to open local storage. Please restart the game.");
  EXPECT_EQ(state.shownMessage(), "Unable to open local storage. Please restart the game.");
  state.setMessage("");
  EXPECT_EQ(state.shownMessage(), "Preparing your game…");
}

TEST(SplashGateStateTest, RebuildsOnceThePicturesAreInAndAfterOneSecond) {
  ManualClock clock;
  SplashGateState state(clock, nullptr);
  EXPECT_FALSE(state.precached());
  state.dependenciesReady();
  EXPECT_TRUE(state.precached());
  // The pictures decode on worker threads; the rebuild comes through the event loop.
  EXPECT_TRUE(eventsUntil([&] { return state.rebuilds() > 0; }));
  // One rebuild stands for both pictures, and the one-second timer has not fired because the
  // manual clock has not moved.
  EXPECT_EQ(state.rebuilds(), 1);
  state.dependenciesReady();  // later changes of the surroundings do nothing
  QCoreApplication::processEvents();
  EXPECT_EQ(state.rebuilds(), 1);
  clock.advance(999ms);
  EXPECT_EQ(state.rebuilds(), 1);
  clock.advance(1ms);
  EXPECT_EQ(state.rebuilds(), 2);
}

TEST(SplashGateStateTest, PrecacheFillsBothPictureCachesFromTheAssetFolder) {
  const QString previousRoot = AppAssets::root();
  AppAssets::setRoot(QStringLiteral(LUDO_SOURCE_DIR));
  ManualClock clock;
  SplashGateState state(clock, nullptr);
  state.dependenciesReady();
  ASSERT_TRUE(eventsUntil([&] { return state.rebuilds() > 0; }));
  EXPECT_EQ(AssetImage::picture(QString::fromUtf8(SplashGateState::kLogo)).size(), QSize(560, 470));
  // The same path and flag as dependenciesReady() uses, so a finished future here means the
  // picture was kept.
  const QFuture<QImage> backdrop = BackdropPicture::prefetch(
      AppAssets::path(QString::fromUtf8(SplashGateState::kBackground)), false);
  EXPECT_TRUE(backdrop.isFinished()) << "the precache left the backdrop to decode again";
  EXPECT_EQ(backdrop.result().size(), QSize(1536, 1536));
  AppAssets::setRoot(previousRoot);
}

TEST(SplashGateStateTest, SplashRemovedWhileThePicturesDecodeIsNotRebuilt) {
  // A fresh folder, so the pictures are not already in the caches from another test.
  const QString previousRoot = AppAssets::root();
  QTemporaryDir folder;
  // QFile::copy() does not create folders, so the target has to exist first.
  ASSERT_TRUE(QDir(folder.path()).mkpath("assets/images"));
  for (const char* asset : {SplashGateState::kLogo, SplashGateState::kBackground}) {
    ASSERT_TRUE(QFile::copy(QDir(LUDO_SOURCE_DIR).filePath(asset), folder.filePath(asset)));
  }
  AppAssets::setRoot(folder.path());
  ManualClock clock;
  auto state = std::make_unique<SplashGateState>(clock, nullptr);
  int rebuilds = 0;
  // Counted through the signal, since the state and its own counter are gone by the time of the
  // check.
  QObject::connect(state.get(), &SplashGateState::rebuild, [&] { ++rebuilds; });
  state->dependenciesReady();
  state.reset();
  // Wait for both decodes, then let any queued notice arrive.
  AssetImage::picture(QString::fromUtf8(SplashGateState::kLogo));
  BackdropPicture::tintedPicture(AppAssets::path(QString::fromUtf8(SplashGateState::kBackground)),
                                 false);
  // The condition never holds, so this turns the event loop for the full 100 ms.
  eventsUntil([] { return false; }, 100);
  EXPECT_EQ(rebuilds, 0);
  AppAssets::setRoot(previousRoot);
}

// The timer's callback captures the state, so one left pending would call into a destroyed object.
TEST(SplashGateStateTest, RemovedSplashCancelsItsTimer) {
  ManualClock clock;
  {
    SplashGateState state(clock, nullptr);
    EXPECT_EQ(clock.pendingCount(), 1u);
  }
  EXPECT_EQ(clock.pendingCount(), 0u);
}

}  // namespace
}  // namespace ludo
