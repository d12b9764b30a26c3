#include "data/activity_monitor.h"

#include "ludo_core/match_state.h"
#include "platform/wait_for_task.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

TEST(ActivityMonitorTest, OneInstanceInTheForegroundUntilToldOtherwise) {
  ActivityMonitor& monitor = ActivityMonitor::instance();
  EXPECT_EQ(&ActivityMonitor::instance(), &monitor);
  EXPECT_TRUE(monitor.foreground());

  // The hooks the app and the match controller call change nothing.
  auto begin = monitor.begin();
  EXPECT_TRUE(begin.isReady());
  const MatchState state =
      MatchState::newGame({0, 1}, "Ada", 0, Ruleset::classic, {false, true, false, false});
  monitor.matchStarted(state);
  monitor.matchSaved(state, true);
  monitor.matchAbandoned(state);
  monitor.refresh(Json::object());
  EXPECT_TRUE(monitor.foreground());
}

TEST(ActivityMonitorTest, LifecycleHandlerFollowsTheActiveState) {
  ActivityMonitor& monitor = ActivityMonitor::instance();
  const std::pair<Qt::ApplicationState, bool> steps[] = {
      {Qt::ApplicationInactive, false}, {Qt::ApplicationActive, true},
      {Qt::ApplicationHidden, false},   {Qt::ApplicationSuspended, false},
      {Qt::ApplicationActive, true},
  };
  for (const auto& [state, foreground] : steps) {
    monitor.didChangeAppLifecycleState(state);
    EXPECT_EQ(monitor.foreground(), foreground) << state;
  }
}

}  // namespace
}  // namespace ludo
