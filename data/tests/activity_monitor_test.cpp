#include "data/activity_monitor.h"

#include <gtest/gtest.h>

namespace ludo {
namespace {

// The hooks themselves have no effect to observe; what there is: one instance, in the
// foreground from its creation, and a start-up call that completes at once.
TEST(ActivityMonitorTest, OneInstanceInTheForegroundFromTheStart) {
  ActivityMonitor& monitor = ActivityMonitor::instance();
  EXPECT_EQ(&ActivityMonitor::instance(), &monitor);
  EXPECT_TRUE(monitor.foreground());
  EXPECT_TRUE(monitor.begin().isReady());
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
