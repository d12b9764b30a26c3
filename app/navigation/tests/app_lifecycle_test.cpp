/*
 * Drives the process-wide `AppLifecycle` with real windows and checks which states it reports. The
 * object is a singleton, so the `Recorder` at the top of a test resets it on the way in and out,
 * and collects the states emitted in between. Changes that arrive through the platform are awaited
 * with `becomes` instead of being read at once.
 */
#include "navigation/app_lifecycle.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace ludo {
namespace {

struct Recorder {
  std::vector<AppLifecycleState> seen;
  QMetaObject::Connection connection;
  Recorder() {
    AppLifecycle::instance().reset();
    connection = QObject::connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged,
                                  [this](AppLifecycleState state) { seen.push_back(state); });
  }
  // The recorder is declared before the window and so destroyed after it: by then the window's
  // `destroyed` signal has cleared the watched pointer, and the reset touches no dead window.
  ~Recorder() {
    QObject::disconnect(connection);
    AppLifecycle::instance().reset();
  }
};

// Window state changes come from the platform: until the app's state is `state`, for as long
// as a loaded machine may take.
[[nodiscard]] bool becomes(AppLifecycleState state) {
  return QTest::qWaitFor([&] { return AppLifecycle::instance().state() == state; }, 10000);
}

TEST(AppLifecycleTest, UnknownUntilTheWindowIsShown) {
  Recorder recorder;
  QWindow window;
  AppLifecycle::instance().watch(&window);
  // `watch` looks at the visibility at once, but a hidden window with no earlier state leaves the
  // state empty.
  EXPECT_FALSE(AppLifecycle::instance().state());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(AppLifecycle::instance().state(), AppLifecycleState::resumed);
}

TEST(AppLifecycleTest, MinimisingOrHidingIsHiddenAndShowingAgainResumes) {
  Recorder recorder;
  QWindow window;
  AppLifecycle::instance().watch(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.showMinimized();
  EXPECT_TRUE(becomes(AppLifecycleState::hidden));
  window.showNormal();
  EXPECT_TRUE(becomes(AppLifecycleState::resumed));
  window.hide();
  EXPECT_TRUE(becomes(AppLifecycleState::hidden));
  // The exact list also shows that repeated visibility changes within one state are not reported
  // twice.
  EXPECT_EQ(recorder.seen, (std::vector{AppLifecycleState::resumed, AppLifecycleState::hidden,
                                        AppLifecycleState::resumed, AppLifecycleState::hidden}));
}

TEST(AppLifecycleTest, ClosingTheWindowIsDetachedWhileTheWindowStillExists) {
  Recorder recorder;
  QWindow window;
  bool windowThereWhenDetached = false;
  QObject::connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, &window,
                   [&](AppLifecycleState state) {
                     // The event filter runs before the window handles its close event, so the
                     // window is still visible here.
                     if (state == AppLifecycleState::detached)
                       windowThereWhenDetached = window.isVisible();
                   });
  AppLifecycle::instance().watch(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.close();
  EXPECT_TRUE(becomes(AppLifecycleState::detached));
  EXPECT_TRUE(windowThereWhenDetached);
  EXPECT_EQ(AppLifecycle::instance().state(), AppLifecycleState::detached);
  // Closing also hides the window, but `follow` returns early once the state is `detached`.
  EXPECT_EQ(recorder.seen.back(), AppLifecycleState::detached) << "a closed window stays detached";
}

}  // namespace
}  // namespace ludo
