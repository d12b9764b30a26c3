/*
 * Tests path resolution and window sizing as plain computations, and opens the real game to follow
 * it from splash to home screen. The application object comes from the engine when the game is
 * opened, while the icon test makes its own. Path resolution reads process-wide variables, so the
 * test that sets them also clears them at both ends.
 */
#include "game_window.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ludo {
namespace {

TEST(LaunchPathsTest, FlagBeatsEnvironmentBeatsTheBuildTree) {
  unsetenv("LUDO_ASSET_ROOT");
  unsetenv("LUDO_APP_LIBRARY");
  // No game is installed beside `/nowhere/bin`, so resolution falls through to the build tree. The
  // unknown flag must reach the app untouched.
  LaunchPaths defaults = LaunchPaths::resolve({"--fullscreen"}, "/nowhere/bin");
  EXPECT_EQ(defaults.assetRoot, LUDO_DEFAULT_ASSET_ROOT);
  EXPECT_EQ(defaults.appLibrary, LUDO_DEFAULT_APP_LIBRARY);
  EXPECT_EQ(defaults.appArguments, QStringList{"--fullscreen"});

  setenv("LUDO_ASSET_ROOT", "/env/share", 1);
  setenv("LUDO_APP_LIBRARY", "/env/libapp.so", 1);
  LaunchPaths fromEnvironment = LaunchPaths::resolve({}, "/nowhere/bin");
  EXPECT_EQ(fromEnvironment.assetRoot, "/env/share");
  EXPECT_EQ(fromEnvironment.appLibrary, "/env/libapp.so");

  // The variables are still set, so the flags have to win over them. Both spellings are used, with
  // plain arguments between them that must keep their order.
  LaunchPaths fromFlags = LaunchPaths::resolve(
      {"--assets", "/flag/share", "one", "--app-library=/flag/libapp.so", "two"}, "/nowhere/bin");
  EXPECT_EQ(fromFlags.assetRoot, "/flag/share");
  EXPECT_EQ(fromFlags.appLibrary, "/flag/libapp.so");
  EXPECT_EQ(fromFlags.appArguments, QStringList({"one", "two"}));
  // Later tests in this process resolve the default paths and would otherwise pick up these
  // values.
  unsetenv("LUDO_ASSET_ROOT");
  unsetenv("LUDO_APP_LIBRARY");
}

TEST(GameWindowTest, SizeFitsTheScreenWithinItsMinimum) {
  struct Case {
    QSize available, expected;
  };
  // In turn: the logical size fits, the margin bounds both sides, the minimum exceeds the screen,
  // and no area is known.
  for (const Case& c : {Case{{1920, 1080}, {1080, 800}}, Case{{1024, 700}, {992, 668}},
                        Case{{300, 400}, {360, 480}}, Case{{}, {1080, 800}}}) {
    EXPECT_EQ(GameWindow::fittedSize(c.available), c.expected) << c.available.width();
  }
}

TEST(GameWindowTest, OpensTheGameAndReachesTheHomePage) {
  GameWindow window;
  ASSERT_TRUE(window.open(LaunchPaths::resolve({}, "/nowhere/bin")));
  QQuickView* view = window.view();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->title(), "Ludo Quenzy");
  EXPECT_EQ(view->minimumSize(), QSize(360, 480));
  EXPECT_TRUE(view->isVisible());
  // The app's entry point runs on the event loop's first turn, after the plug-ins.
  QDeadlineTimer deadline(5000);
  // Events are pumped by hand because nothing here runs the event loop. One deadline covers this
  // wait and the next, so both together get 5 seconds.
  while (view->rootObject() == nullptr && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ASSERT_NE(view->rootObject(), nullptr) << view->errors().value(0).toString().toStdString();

  // Searches afresh on each call, since the home screen appears only while events are processed.
  auto find = [&](const char* name) { return view->rootObject()->findChild<QQuickItem*>(name); };
  EXPECT_NE(find("splash-logo"), nullptr);
  while (find("home-screen") == nullptr && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_NE(find("home-screen"), nullptr);
  // Given once the first frame is drawn, which the home screen comes after.
  EXPECT_FALSE(view->icon().isNull()) << "the program's icon from the asset folder";
  window.close();
  // Closing nulls the controller, and with it the view that is looked up from it.
  EXPECT_EQ(window.view(), nullptr);
}

TEST(GameWindowTest, TheIconComesAtEverySizeTheAssetFolderHolds) {
  // No engine runs here to make the application object. Qt keeps referring to `argc` and `argv`,
  // so they are locals that outlive it.
  int argc = 1;
  char name[] = "launcher_tests";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const QList<QSize> sizes = GameWindow::icon(LUDO_DEFAULT_ASSET_ROOT).availableSizes();
  for (int side : {16, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
  }
  EXPECT_TRUE(GameWindow::icon("/nowhere").isNull());
}

TEST(GameWindowTest, MissingAppLibraryFailsToOpen) {
  GameWindow window;
  // A path given by flag is used as it stands, so the existing build-tree library cannot step in
  // for the missing one.
  EXPECT_FALSE(window.open(LaunchPaths::resolve({"--app-library", "/nowhere/libapp.so"}, "/x")));
  EXPECT_EQ(window.controller(), nullptr);
}

}  // namespace
}  // namespace ludo
