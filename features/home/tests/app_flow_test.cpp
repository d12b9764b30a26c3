// The home screen with the real setup and game screens behind it, in a window whose
// minimising and closing reach the pages as lifecycle states, as in the running game.
#include "home/home_screen_state.h"
#include "navigation/app_lifecycle.h"
#include "platform/wait_for_task.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

using testing::ScreenFixture;

struct Flow : ScreenFixture {
  Flow() : ScreenFixture("HomeScreen { app: scene.app }") {}
  ~Flow() { AppLifecycle::instance().reset(); }

  bool openWatched() {
    AppLifecycle::instance().reset();
    if (!open()) return false;
    AppLifecycle::instance().watch(&window());
    return AppLifecycle::instance().state() == AppLifecycleState::resumed;
  }
  // From the home screen through the setup page into a running match against the computer.
  void startMatch() {
    click(find("mode-card-computer"));
    waitIdle();
    click(find("setup-play", nav->currentPage()));
    waitIdle();
    // The game screen resumes the new match after its first frame.
    EXPECT_TRUE(QTest::qWaitFor([this] { return controller().state() && !controller().paused(); },
                                kWaitMs));
  }
  // Long enough for a loaded machine; a passing test never waits this long.
  static constexpr int kWaitMs = 10000;
  std::optional<Json> saved() { return waitForTask(store->read(LocalStore::kMatch)); }
};

TEST(AppFlowTest, ANewMatchRunsOnTheGameScreen) {
  Flow flow;
  ASSERT_TRUE(flow.openWatched());
  flow.startMatch();
  ASSERT_EQ(flow.nav->currentPage()->objectName(), "game-screen");
  ASSERT_TRUE(flow.controller().state());
  EXPECT_FALSE(flow.controller().paused()) << "resumed after its first frame";
}

TEST(AppFlowTest, MinimisingTheWindowPausesTheMatchAndStoresIt) {
  Flow flow;
  ASSERT_TRUE(flow.openWatched());
  flow.startMatch();
  ASSERT_FALSE(flow.controller().paused());
  flow.window().showMinimized();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return AppLifecycle::instance().state() == AppLifecycleState::hidden &&
               flow.controller().paused();
      },
      Flow::kWaitMs));
  EXPECT_EQ(AppLifecycle::instance().state(), AppLifecycleState::hidden);
  EXPECT_TRUE(flow.controller().paused());
  const std::optional<Json> saved = flow.saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->at("id").get<std::string>(), flow.controller().id());
}

TEST(AppFlowTest, ClosingTheWindowMidMatchLeavesTheMatchStored) {
  Flow flow;
  ASSERT_TRUE(flow.openWatched());
  flow.startMatch();
  // Until the match has settled on the first turn, with its clock running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !flow.controller().busy(); }, Flow::kWaitMs));
  ASSERT_FALSE(flow.controller().paused());
  flow.window().close();
  // Nothing may run after the close: what is stored now is what the next start finds.
  EXPECT_EQ(AppLifecycle::instance().state(), AppLifecycleState::detached);
  EXPECT_TRUE(flow.controller().paused());
  const std::optional<Json> saved = flow.saved();
  ASSERT_TRUE(saved);
  const MatchState stored = MatchState::fromJson(saved->at("state"));
  EXPECT_EQ(stored.revision(), flow.controller().state()->revision());
  EXPECT_EQ(stored.elapsedMs(), flow.controller().state()->elapsedMs());
}

}  // namespace
}  // namespace ludo
