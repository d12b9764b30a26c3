#include "platform/manual_clock.h"
#include "startup/splash_dots.h"
#include "startup/splash_gate_state.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

using namespace std::chrono_literals;

TEST(SplashDotsTest, LiftsOneDotEveryQuarterCycleFromRightToLeft) {
  struct Case {
    double t;
    double lifts[SplashDots::kCount];
  };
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
  EXPECT_EQ(state.rebuilds(), 1);
  state.dependenciesReady();  // later changes of the surroundings do nothing
  EXPECT_EQ(state.rebuilds(), 1);
  clock.advance(999ms);
  EXPECT_EQ(state.rebuilds(), 1);
  clock.advance(1ms);
  EXPECT_EQ(state.rebuilds(), 2);
}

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
