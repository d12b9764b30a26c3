/*
 * Exercises `Navigator` against a real `PageStack` built from inline QML in a shown window. A push
 * runs as a coroutine inside a `PushWatch`, whose `result` stays empty until the page has left the
 * stack and the wait has been completed. Tests therefore wait on `depth` after a push and on
 * `result` after a close. Where a result must not come, they first run the queued calls and then
 * check that it is still empty.
 */
#include "navigation/navigator.h"
#include "platform/wait_for_task.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// The module is linked statically, so its plugin has to be imported here for `import
// Ludo.Navigation` in the scene to resolve.
Q_IMPORT_QML_PLUGIN(Ludo_NavigationPlugin)

namespace ludo {
namespace {

// A page stack with a plain root page, in a shown window.
constexpr const char* kScene = R"(
import QtQuick
import QtQuick.Controls
import Ludo.Navigation

Item {
    property alias stack: stack
    property Component plainPage: Item { property string word: "" }
    property Component guardedPage: Item {
        property int backRequests: 0
        objectName: "guarded"
    }
    function popDirectly() { stack.pop() }
    PageStack {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "root-page" }
    }
}
)";

struct Stack {
  QQuickView view;
  Navigator* nav = nullptr;

  Stack() {
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent component(view.engine());
    // The URL only gives the inline text a base address; no such file is read.
    component.setData(kScene, QUrl(QStringLiteral("file:///stack.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) ADD_FAILURE() << component.errorString().toStdString();
    // The root object already exists, so the view is given it directly, without a source URL or
    // component to load.
    view.setContent(QUrl(), nullptr, root);
    view.resize(400, 300);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The navigator belongs to the `PageStack`, so it is fetched from there, not created by the
    // test.
    nav = root->property("stack").value<QQuickItem*>()->property("navigator").value<Navigator*>();
  }
  QVariant component(const char* name) const { return view.rootObject()->property(name); }
};

// Runs a push in the background and keeps what it completes with.
struct PushWatch {
  std::optional<QVariant> result;
  // The coroutine starts running when called and suspends inside `push`. It writes through `this`
  // on completion, so the watch must still exist when the page closes.
  QCoro::Task<> run(Navigator* nav, QVariant page, QVariantMap properties) {
    result = co_await nav->push(page, properties);
  }
};

// Long enough for a loaded machine; a passing test never waits this long.
template <class Condition>
[[nodiscard]] bool waitUntil(Condition condition) {
  return QTest::qWaitFor(condition, 10000);
}

// A closed page hands its result from the event loop, one turn after the close: once the queued
// calls have run, a result that has not come is not coming.
void runQueued() {
  // `settle` posts the completion to the navigator as a queued call; this delivers it, and the
  // next line handles the events that follow from it.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

TEST(NavigatorTest, PushBuildsThePageWithItsPropertiesAndCloseGivesTheResult) {
  Stack stack;
  ASSERT_NE(stack.nav, nullptr);
  QQuickItem* root = stack.nav->currentPage();
  ASSERT_EQ(root->objectName(), "root-page");

  PushWatch watch;
  auto task = watch.run(stack.nav, stack.component("plainPage"), {{"word", "hello"}});
  ASSERT_TRUE(waitUntil([&] { return stack.nav->depth() == 2; }));
  QQuickItem* page = stack.nav->currentPage();
  ASSERT_NE(page, root);
  EXPECT_EQ(page->property("word").toString(), "hello");
  EXPECT_EQ(Navigator::of(page), stack.nav);
  EXPECT_TRUE(stack.nav->isShown(page));
  EXPECT_EQ(stack.nav->depth(), 2);
  // The page is open, so the push is still suspended and nothing has been stored.
  EXPECT_FALSE(watch.result);

  stack.nav->close(page, true);
  // `close` pops synchronously, while the result is only queued, which is why the next check has
  // to wait for it.
  EXPECT_FALSE(stack.nav->isShown(page)) << "gone from the stack at once";
  ASSERT_TRUE(waitUntil([&] { return watch.result.has_value(); }));
  EXPECT_EQ(*watch.result, QVariant(true));
  EXPECT_EQ(stack.nav->currentPage(), root);
}

TEST(NavigatorTest, BackRequestsCloseTheTopPageWithoutAResult) {
  enum class Back { call, escape, mouseBackButton };
  for (Back back : {Back::call, Back::escape, Back::mouseBackButton}) {
    // Labels a failure with the route taken: 0 for the call, 1 for Escape, 2 for the mouse button.
    SCOPED_TRACE(static_cast<int>(back));
    Stack stack;
    PushWatch watch;
    auto task = watch.run(stack.nav, stack.component("plainPage"), {});
    ASSERT_TRUE(waitUntil([&] { return stack.nav->depth() == 2; }));
    QQuickItem* page = stack.nav->currentPage();
    switch (back) {
      case Back::call:
        stack.nav->requestBack();
        break;
      case Back::escape:
        QTest::keyClick(&stack.view, Qt::Key_Escape);
        break;
      case Back::mouseBackButton:
        // The point is the middle of the 400 by 300 view, so the click lands on the page.
        QTest::mouseClick(&stack.view, Qt::BackButton, Qt::NoModifier, QPoint(200, 150));
        break;
    }
    ASSERT_TRUE(waitUntil([&] { return watch.result.has_value(); }));
    EXPECT_FALSE(stack.nav->isShown(page));
    // `requestBack` closes with the default argument, which reaches the waiter as an invalid
    // `QVariant`.
    EXPECT_FALSE(watch.result->isValid());
  }
}

TEST(NavigatorTest, APageWithABackHandlerDecidesForItself) {
  Stack stack;
  PushWatch watch;
  auto task = watch.run(stack.nav, stack.component("guardedPage"), {});
  ASSERT_TRUE(waitUntil([&] { return stack.nav->depth() == 2; }));
  QQuickItem* page = stack.nav->currentPage();
  bool allowed = false;
  int asked = 0;
  stack.nav->setBackHandler(page, [&] {
    ++asked;
    // True means the handler dealt with the request itself, so the page stays while `allowed` is
    // false.
    return !allowed;
  });

  QTest::keyClick(&stack.view, Qt::Key_Escape);
  // Gives a wrongly queued completion the chance to arrive, so that the empty result below proves
  // something.
  runQueued();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(stack.nav->isShown(page)) << "a refused back request leaves the page";
  EXPECT_FALSE(watch.result);

  allowed = true;
  stack.nav->requestBack();
  EXPECT_TRUE(waitUntil([&] { return watch.result.has_value(); }));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(stack.nav->isShown(page));
}

TEST(NavigatorTest, TheRootPageNeverCloses) {
  Stack stack;
  QQuickItem* root = stack.nav->currentPage();
  stack.nav->requestBack();
  // The root was never pushed through the navigator, so `close` finds no open entry for it and
  // returns; `requestBack` already stops at a depth of 1.
  stack.nav->close(root, 1);
  QTest::keyClick(&stack.view, Qt::Key_Escape);
  runQueued();
  EXPECT_TRUE(stack.nav->isShown(root));
  EXPECT_EQ(stack.nav->depth(), 1);
}

TEST(NavigatorTest, APagePoppedStraightFromTheStackEndsItsWaitWithoutAResult) {
  // The shared page frame's own back control pops the StackView directly.
  Stack stack;
  PushWatch watch;
  auto task = watch.run(stack.nav, stack.component("plainPage"), {});
  ASSERT_TRUE(waitUntil([&] { return stack.nav->depth() == 2; }));
  // This bypasses `close`. The stack's `depthChanged` leads to `settle`, which sees that the page
  // is gone and completes its wait with the result that was never set.
  QMetaObject::invokeMethod(stack.view.rootObject(), "popDirectly");
  ASSERT_TRUE(waitUntil([&] { return watch.result.has_value(); }));
  EXPECT_FALSE(watch.result->isValid());
}

TEST(NavigatorTest, ClosingALowerPageTakesThePagesAboveWithIt) {
  Stack stack;
  PushWatch lower, upper;
  auto first = lower.run(stack.nav, stack.component("plainPage"), {{"word", "lower"}});
  ASSERT_TRUE(waitUntil([&] { return stack.nav->depth() == 2; }));
  QQuickItem* lowerPage = stack.nav->currentPage();
  auto second = upper.run(stack.nav, stack.component("plainPage"), {{"word", "upper"}});
  ASSERT_TRUE(waitUntil([&] { return stack.nav->depth() == 3; }));
  // One call takes the depth from 3 to 1. "done" is stored for the lower page alone, so when
  // `settle` finishes both waits the upper one ends with an invalid result.
  stack.nav->close(lowerPage, QStringLiteral("done"));
  EXPECT_TRUE(waitUntil([&] { return lower.result.has_value() && upper.result.has_value(); }));
  EXPECT_EQ(stack.nav->depth(), 1);
  ASSERT_TRUE(lower.result);
  EXPECT_EQ(lower.result->toString(), "done");
  ASSERT_TRUE(upper.result);
  EXPECT_FALSE(upper.result->isValid());
}

TEST(NavigatorTest, APageThatCannotBeBuiltFailsThePush) {
  Stack stack;
  // `push` throws before it records an open entry, so the failed page leaves no wait behind; the
  // exception comes out when the task is awaited.
  EXPECT_THROW(waitForTask(stack.nav->push(QStringLiteral("qrc:/no/such/Page.qml"))),
               std::runtime_error);
  EXPECT_EQ(stack.nav->depth(), 1);
}

TEST(NavigatorTest, GoingAwayEndsTheWaitsThatAreLeft) {
  // The watch and the task sit outside the inner scope because the coroutine writes its result
  // while the stack is being destroyed.
  PushWatch watch;
  QCoro::Task<> task;
  {
    Stack stack;
    task = watch.run(stack.nav, stack.component("plainPage"), {});
    ASSERT_TRUE(waitUntil([&] { return stack.nav->depth() == 2; }));
  }
  // No waiting is needed: the navigator's destructor finishes the open entries directly instead of
  // queuing them.
  ASSERT_TRUE(watch.result);
  EXPECT_FALSE(watch.result->isValid());
}

}  // namespace
}  // namespace ludo
