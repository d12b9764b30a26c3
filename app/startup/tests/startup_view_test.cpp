/*
 * Loads the real root QML into a window and follows what the player sees as start-up moves on:
 * splash, home page or failure message. RootView joins a FakeEnvironment, a QQuickView and a
 * StartupApp; open() loads the scene and calls build(), and advance() moves the manual clock and
 * removes replaced pages. Items are looked up by object name. Where the pages work through the
 * event loop, the tests wait in real time with qWaitFor().
 */
#include "fake_environment.h"
#include "navigation/navigator.h"
#include "startup/startup_app.h"
#include "theme/app_assets.h"
#include "theme/snack_bar_messenger.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

// Names the statically linked QML modules so that the linker keeps them and the engine can import
// them.
Q_IMPORT_QML_PLUGIN(Ludo_StartupPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Ludo_NavigationPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_SettingsDialogPlugin)
Q_IMPORT_QML_PLUGIN(Ludo_HomePlugin)

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::FakeEnvironment;

// The root view over a start-up that runs on the manual clock.
struct RootView {
  // Declared before the view so that it is destroyed after it: the view owns the StartupApp, whose
  // callbacks and clock live here.
  FakeEnvironment env;
  QQuickView view;
  StartupApp* startup = nullptr;

  void open() {
    AppAssets::setRoot(QStringLiteral(LUDO_SOURCE_DIR));
    startup = new StartupApp(env.make(), &view);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    // Initial properties have to be set before setSource(), which creates the root object.
    view.setInitialProperties({{"startup", QVariant::fromValue(startup)}});
    view.setSource(QUrl("qrc:/Ludo/Startup/qml/StartupRoot.qml"));
    view.resize(1080, 800);
    view.show();
    // If the window is not exposed within 2 s the test goes on, as build() is called directly and
    // not by the first frame.
    QDeadlineTimer deadline(2000);
    while (!view.isExposed() && !deadline.hasExpired()) QCoreApplication::processEvents();
    startup->build();
  }
  void advance(std::chrono::milliseconds delay) {
    env.clock.advance(delay);
    // Replaced pages go with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class T = QQuickItem>
  T* find(const char* name) const {
    // Searches the object tree below the root; gives null when no child has both the name and the
    // type.
    return view.rootObject()->findChild<T*>(name);
  }
  QString messageLine() const {
    QQuickItem* line = find("splash-message");
    return line ? line->property("text").toString() : QString("(none)");
  }
};

TEST(StartupViewTest, SplashUntilReadyThenTheHomePage) {
  RootView root;
  root.open();
  ASSERT_NE(root.view.rootObject(), nullptr)
      << root.view.errors().value(0).toString().toStdString();
  EXPECT_EQ(root.messageLine(), "Preparing your game…");
  EXPECT_NE(root.find("splash-logo"), nullptr);
  EXPECT_NE(root.find("splash-dots"), nullptr);
  EXPECT_EQ(root.find("home-screen"), nullptr);

  root.advance(1s);
  QQuickItem* home = root.find("home-screen");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->property("app").value<LudoApp*>(), root.startup->app());
  EXPECT_EQ(root.find("splash-logo"), nullptr) << "the ready splash never shows the logo";
  EXPECT_EQ(home->size(), QSizeF(1080, 800));
  // The home page is the root of the page stack and wakes up once the saved match is back.
  auto* state = home->property("homeState").value<QObject*>();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return state->property("ready").toBool(); }, 10000));

  // Escape, pressed anywhere in the window, is the back request of the top page.
  Navigator* nav = Navigator::of(home);
  ASSERT_NE(nav, nullptr);
  // Declared after root, so it is destroyed before the engine it uses.
  QQmlComponent page(root.view.engine());
  page.setData("import QtQuick\nItem {}", QUrl("file:///page.qml"));
  auto pushed = nav->push(QVariant::fromValue(&page));
  // The home page counts as depth 1.
  ASSERT_TRUE(QTest::qWaitFor([&] { return nav->depth() == 2; }, 10000));
  QTest::keyClick(&root.view, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return nav->depth() == 1; }, 10000)) << nav->depth();
}

TEST(StartupViewTest, OneSnackBarHostAtTheRootServesEveryPageAndDialog) {
  RootView root;
  root.open();
  root.advance(1s);
  QQuickItem* home = root.find("home-screen");
  ASSERT_NE(home, nullptr);
  auto* host = root.find<SnackBarMessenger>("app-snack-bar-host");
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(SnackBarMessenger::nearest(home), host);
  // Items outside the app's tree, as a dialog's content is, find the same host.
  QQuickItem outside(root.view.contentItem());
  // The item hangs from the window's content item beside the root object, so its parent chain does
  // not pass through the app.
  EXPECT_EQ(SnackBarMessenger::nearest(&outside), host);
  // The host shows the text without its "Bad state: " prefix.
  notifyError(&outside, "Bad state: A roll is not allowed now.");
  EXPECT_TRUE(host->showing());
  EXPECT_EQ(host->message(), "A roll is not allowed now.");
}

TEST(StartupViewTest, FailedStartUpKeepsTheSplashWithTheStorageMessage) {
  RootView root;
  // Set before open(), because build() runs there and reads the flag.
  root.env.storeFails = true;
  root.open();
  ASSERT_NE(root.view.rootObject(), nullptr);
  EXPECT_EQ(root.messageLine(), StartupApp::kStorageError);
  root.advance(5s);
  EXPECT_EQ(root.find("home-screen"), nullptr);
  EXPECT_NE(root.find("splash-dots"), nullptr);
}

}  // namespace
}  // namespace ludo
