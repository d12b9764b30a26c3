// Keyboard use of the shared components: Tab order, Space and Enter, and the focus ring.
#include "focus_ring.h"
#include "quick_scene.h"

#include <gtest/gtest.h>
#include <QQmlProperty>

namespace ludo {
namespace {

using testing::QuickScene;

// Looks up `focusMark` by name, so a control without that property, or with a null one, counts as
// having no ring. isVisible is the effective visibility: a mark inside a hidden parent is not
// shown either.
bool ringShown(QQuickItem* control) {
  auto* mark = QQmlProperty::read(control, "focusMark").value<QQuickItem*>();
  return mark && mark->isVisible();
}

// A missing focus item becomes "(none)", so a failed comparison prints a name instead of
// dereferencing null.
QString focusName(QuickScene& scene) {
  QQuickItem* item = scene.focused();
  return item ? item->objectName() : QStringLiteral("(none)");
}

// The row shared by the ToyButton tests. "locked" has no action, and the tests below expect it to
// behave as disabled. `record` assigns a new array from concat, because changing a `var` array in
// place would not notify its bindings.
constexpr const char* kButtons = R"(
  import QtQuick
  import Ludo.Theme
  Row {
    property var presses: []
    function record(name) { presses = presses.concat([name]) }
    spacing: 12
    ToyButton { objectName: "play"; label: "Play"; color: "#149447"; height: 50
                action: function() { record("play") } }
    ToyButton { objectName: "locked"; label: "Locked"; color: "#2269CB"; height: 50 }
    ToyButton { objectName: "gear"; icon: "settings"; color: "#579C20"; height: 50
                action: function() { record("gear") } }
  })";

TEST(ToyButtonKeyboard, TabSkipsDisabledButtonsAndWrapsBothWays) {
  QuickScene scene(kButtons);
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  // The steps run in one scene, each starting from the focus the last one left: play, gear (past
  // "locked"), round to play, then backwards round to gear and on to play. Qt reports Shift+Tab as
  // Key_Backtab with the Shift modifier, so both are sent.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* expected;
  } steps[] = {{Qt::Key_Tab, Qt::NoModifier, "play"},
               {Qt::Key_Tab, Qt::NoModifier, "gear"},
               {Qt::Key_Tab, Qt::NoModifier, "play"},
               {Qt::Key_Backtab, Qt::ShiftModifier, "gear"},
               {Qt::Key_Backtab, Qt::ShiftModifier, "play"}};
  for (const auto& step : steps) {
    scene.key(step.key, step.modifiers);
    EXPECT_EQ(focusName(scene), step.expected);
  }
}

TEST(ToyButtonKeyboard, SpaceAndEnterPressOnReleaseWithTheRingShown) {
  QuickScene scene(kButtons);
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* play = scene.find("play");
  // Taken before the first key, so the ring seen after Tab is known to come from the focus.
  EXPECT_FALSE(ringShown(play));
  scene.key(Qt::Key_Tab);
  ASSERT_EQ(scene.focused(), play);
  EXPECT_TRUE(ringShown(play));

  // Press and release are sent separately, not through scene.key, so that `pressed` can be read
  // while the key is still down.
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyPress(&scene.window(), key);
    EXPECT_TRUE(QQmlProperty::read(play, "pressed").toBool()) << key;
    EXPECT_TRUE(scene.root()->property("presses").toStringList().size() < 4) << key;
    QTest::keyRelease(&scene.window(), key);
  }
  // One entry for each of the three keys: Space, Return and the keypad's Enter each pressed the
  // button exactly once.
  EXPECT_EQ(scene.root()->property("presses").toStringList(),
            (QStringList{"play", "play", "play"}));
  EXPECT_FALSE(QQmlProperty::read(play, "pressed").toBool());

  // Other keys do nothing.
  scene.key(Qt::Key_A);
  scene.key(Qt::Key_Escape);
  EXPECT_EQ(scene.root()->property("presses").toStringList().size(), 3);
}

TEST(ToyButtonKeyboard, APointerPressTakesTheFocusWithoutTheRingUntilAKeyIsUsed) {
  QuickScene scene(kButtons);
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* gear = scene.find("gear");
  // The click lands on the centre of the item and goes through the window, so the focus changes as
  // it would for a real pointer.
  scene.click(gear);
  EXPECT_EQ(scene.focused(), gear);
  EXPECT_FALSE(ringShown(gear));
  EXPECT_EQ(scene.root()->property("presses").toStringList(), QStringList{"gear"});

  // Nothing moves the focus between the click and this key, so Space acts on "gear" and adds the
  // second entry.
  scene.key(Qt::Key_Space);
  EXPECT_TRUE(ringShown(gear));
  EXPECT_EQ(scene.root()->property("presses").toStringList(), (QStringList{"gear", "gear"}));

  // A disabled button takes neither the pointer's focus nor a press.
  scene.click(scene.find("locked"));
  // The click on "locked" must not clear the focus either: it stays on "gear", and the count stays
  // at the two presses made above.
  EXPECT_EQ(scene.focused(), gear);
  EXPECT_EQ(scene.root()->property("presses").toStringList().size(), 2);
}

// The ring belongs to the keyboard, not to the control: a press anywhere hides it, even on a
// control that takes no focus (as a token on the board does), and the next key brings it back.
class RingAfterAPressElsewhere : public ::testing::TestWithParam<const char*> {};

TEST_P(RingAfterAPressElsewhere, HidesTheRingOfTheFocusedControlUntilTheNextKey) {
  // "elsewhere" refuses the focus but counts its taps, which lets the test prove that a press
  // landed while the focus stayed where it was.
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    import Ludo.Theme
    Column {
      property int taps: 0
      spacing: 12
      ToyButton { objectName: "toy"; label: "Play"; color: "#149447"; height: 50
                  action: function() {} }
      Button { objectName: "button"; text: "Continue Last Game" }
      ComboBox { objectName: "combo"; model: ["Red", "Blue"] }
      Button { objectName: "elsewhere"; text: "Tap"; focusPolicy: Qt.NoFocus
               onClicked: parent.taps += 1 }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* control = scene.find(GetParam());
  ASSERT_TRUE(control);
  // Tabs until the wanted control has the focus, so the test need not know its place in the order.
  // The limit of four ends the loop if the control is never reached, and the assertion below then
  // reports it.
  for (int presses = 0; presses < 4 && scene.focused() != control; ++presses)
    scene.key(Qt::Key_Tab);
  ASSERT_EQ(scene.focused(), control);
  EXPECT_TRUE(testing::goldRingShown(control));

  scene.click(scene.find("elsewhere"));
  // Asserted before the ring is looked at: if the click had missed, the checks that follow would
  // say nothing about a press elsewhere.
  ASSERT_EQ(scene.root()->property("taps").toInt(), 1);
  EXPECT_EQ(scene.focused(), control);
  // Polled, since the ring may take some event loop turns to disappear; the wait ends as soon as
  // it is hidden.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !testing::goldRingShown(control); }));

  scene.key(Qt::Key_Shift);
  EXPECT_FALSE(testing::goldRingShown(control)) << "a modifier alone is no use of the keyboard";
  // Left must leave the focus where it is, so the ring's return is judged on the same control.
  scene.key(Qt::Key_Left);
  EXPECT_EQ(scene.focused(), control);
  EXPECT_TRUE(testing::goldRingShown(control));
}

// Each value is the objectName of a control in the scene above, so the test runs once for each
// with a fresh scene.
INSTANTIATE_TEST_SUITE_P(ThemeControls, RingAfterAPressElsewhere,
                         ::testing::Values("toy", "button", "combo"));

TEST(ToyDialogKeyboard, TabReachesTheBodyThenCloseAndEnterClosesWithNoResult) {
  // `results` logs each closing in order. An undefined result is stored as "none", so closing
  // without a value still leaves an entry that can be compared.
  QuickScene scene(R"(
    import QtQuick
    import Ludo.Theme
    Item {
      id: root
      property var results: []
      property alias dialog: dialog
      ToyDialog { id: dialog; title: "Rules"
        onFinished: (result) => root.results = root.results.concat([result === undefined ? "none" : result])
        ToyButton { objectName: "ok"; label: "OK"; color: "#149447"; height: 46
                    action: function() { dialog.done("ok") } } }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  // A popup is a QObject but not an item, so it is read through the root's alias, and its controls
  // are searched for from its contentItem.
  QObject* dialog = QQmlProperty::read(scene.root(), "dialog").value<QObject*>();
  auto* content = QQmlProperty::read(dialog, "contentItem").value<QQuickItem*>();
  QQuickItem* close = QuickScene::findItem(content, "toy-dialog-close");
  QQuickItem* ok = QuickScene::findItem(content, "ok");
  const auto waitVisible = [&](bool visible) {
    return QTest::qWaitFor(
        [&] { return QQmlProperty::read(dialog, "visible").toBool() == visible; }, 10000);
  };
  // `visible` is already true while the enter transition runs, whereas `opened` waits for its end.
  // Keys are sent only after that, when the dialog is ready for them.
  const auto waitOpened = [&] {
    return QTest::qWaitFor([&] { return QQmlProperty::read(dialog, "opened").toBool(); }, 10000);
  };

  QMetaObject::invokeMethod(dialog, "open");
  ASSERT_TRUE(waitOpened());
  scene.key(Qt::Key_Tab);
  EXPECT_EQ(scene.focused(), ok);
  scene.key(Qt::Key_Tab);
  EXPECT_EQ(scene.focused(), close);
  EXPECT_TRUE(ringShown(close));
  // The third Tab leaves the close control, the last stop, and must come round to the body instead
  // of reaching the scene behind.
  scene.key(Qt::Key_Tab);
  EXPECT_EQ(scene.focused(), ok) << "Tab stays inside the dialog";

  // From "ok" one step back is the close control, so Return closes the dialog there and logs the
  // first "none".
  scene.key(Qt::Key_Backtab, Qt::ShiftModifier);
  scene.key(Qt::Key_Return);
  EXPECT_TRUE(waitVisible(false));

  // Escape closes it too, with no result, wherever the focus is.
  QMetaObject::invokeMethod(dialog, "open");
  ASSERT_TRUE(waitOpened());
  scene.key(Qt::Key_Escape);
  EXPECT_TRUE(waitVisible(false));

  // The body's button, pressed with Space, hands its own value.
  QMetaObject::invokeMethod(dialog, "open");
  ASSERT_TRUE(waitOpened());
  // Focuses the button directly, so this part does not depend on where the focus is after
  // reopening.
  ok->forceActiveFocus(Qt::TabFocusReason);
  scene.key(Qt::Key_Space);
  EXPECT_TRUE(waitVisible(false));
  // Three closings in order: Return on the close control, Escape, then the body's own button. An
  // extra entry would mean that one closing had finished twice.
  EXPECT_EQ(scene.root()->property("results").toStringList(), (QStringList{"none", "none", "ok"}));
}

TEST(StyleButtonKeyboard, SpaceAndEnterPressOnceAndADisabledButtonNever) {
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    Column {
      property int continued: 0
      property int offline: 0
      Button { objectName: "continue"; text: "Continue Last Game"; flat: true
               onClicked: parent.continued += 1 }
      Button { objectName: "offline"; text: "Offline"; enabled: false
               onClicked: parent.offline += 1 }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* button = scene.find("continue");
  button->forceActiveFocus(Qt::TabFocusReason);
  int expected = 0;
  // `expected` rises before each comparison, so the counts must be 1, 2 and 3: a key that pressed
  // twice or not at all fails at its own step.
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    scene.key(key);
    EXPECT_EQ(scene.root()->property("continued").toInt(), ++expected) << key;
  }
  // Holding Enter down presses once, not once per repeat.
  QTest::keyPress(&scene.window(), Qt::Key_Return);
  // The last argument marks the event as an auto-repeat, which is how a held key arrives. It is
  // sent between the press and the release, so the count may go from 3 to 4 but not to 5.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(&scene.window(), &repeat);
  QTest::keyRelease(&scene.window(), Qt::Key_Return);
  EXPECT_EQ(scene.root()->property("continued").toInt(), expected + 1);

  QQuickItem* disabled = scene.find("offline");
  // Asks for the focus first, so that the keys are aimed at the disabled button as far as Qt
  // allows. Whichever item receives them, its count must stay 0.
  disabled->forceActiveFocus(Qt::TabFocusReason);
  scene.key(Qt::Key_Return);
  scene.key(Qt::Key_Enter);
  EXPECT_EQ(scene.root()->property("offline").toInt(), 0);
}

TEST(PageShellKeyboard, TabReachesBackAndSpaceGoesBack) {
  // The second page is pushed on completion, so the test starts at depth 2 with a page to go back
  // to.
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    import Ludo.Theme
    StackView {
      id: stack
      initialItem: PageShell { title: "Home" }
      Component.onCompleted: push(records)
      Component { id: records
        PageShell { title: "Records"
          Item { ToyButton { objectName: "refresh"; label: "Refresh"; color: "#149447"; height: 46
                             action: function() {} } } } }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  auto* stack = scene.root();
  // StackView is busy while a transition runs. Waiting for its end keeps the keys from arriving
  // while pages are still moving.
  const auto waitStill = [&] {
    return QTest::qWaitFor([&] { return !QQmlProperty::read(stack, "busy").toBool(); }, 10000);
  };
  ASSERT_TRUE(waitStill());
  ASSERT_EQ(QQmlProperty::read(stack, "depth").toInt(), 2);
  // The controls are searched for below the current page only, because both pages are PageShells
  // and a search of the whole stack could find the other page's back control.
  auto* top = QQmlProperty::read(stack, "currentItem").value<QQuickItem*>();
  QQuickItem* back = QuickScene::findItem(top, "page-shell-back");
  QQuickItem* refresh = QuickScene::findItem(top, "refresh");

  scene.key(Qt::Key_Tab);
  EXPECT_EQ(scene.focused(), back);
  EXPECT_TRUE(ringShown(back));
  scene.key(Qt::Key_Tab);
  EXPECT_EQ(scene.focused(), refresh);
  // Returns from "refresh" to the back control, so that Space is pressed there and takes the stack
  // from depth 2 to 1.
  scene.key(Qt::Key_Backtab, Qt::ShiftModifier);
  scene.key(Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QQmlProperty::read(stack, "depth").toInt() == 1; }));
  // The pop has its own transition; the current page is read and the next Tab sent once it is
  // over.
  ASSERT_TRUE(waitStill());

  // The first page has no back control, so Tab never lands on a hidden one.
  auto* home = QQmlProperty::read(stack, "currentItem").value<QQuickItem*>();
  scene.key(Qt::Key_Tab);
  EXPECT_NE(scene.focused(), QuickScene::findItem(home, "page-shell-back"));
}

}  // namespace
}  // namespace ludo
