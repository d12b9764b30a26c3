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
  ~Recorder() {
    QObject::disconnect(connection);
    AppLifecycle::instance().reset();
  }
};

TEST(AppLifecycleTest, UnknownUntilTheWindowIsShown) {
  Recorder recorder;
  QWindow window;
  AppLifecycle::instance().watch(&window);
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
  QTest::qWait(20);
  EXPECT_EQ(AppLifecycle::instance().state(), AppLifecycleState::hidden);
  window.showNormal();
  QTest::qWait(20);
  window.hide();
  QTest::qWait(20);
  EXPECT_EQ(recorder.seen, (std::vector{AppLifecycleState::resumed, AppLifecycleState::hidden,
                                        AppLifecycleState::resumed, AppLifecycleState::hidden}));
}

TEST(AppLifecycleTest, ClosingTheWindowIsDetachedWhileTheWindowStillExists) {
  Recorder recorder;
  QWindow window;
  bool windowThereWhenDetached = false;
  QObject::connect(&AppLifecycle::instance(), &AppLifecycle::stateChanged, &window,
                   [&](AppLifecycleState state) {
                     if (state == AppLifecycleState::detached)
                       windowThereWhenDetached = window.isVisible();
                   });
  AppLifecycle::instance().watch(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.close();
  QTest::qWait(20);
  EXPECT_TRUE(windowThereWhenDetached);
  EXPECT_EQ(AppLifecycle::instance().state(), AppLifecycleState::detached);
  EXPECT_EQ(recorder.seen.back(), AppLifecycleState::detached) << "a closed window stays detached";
}

}  // namespace
}  // namespace ludo
