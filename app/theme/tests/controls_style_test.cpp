// The toolkit's own controls in the theme's look: filled buttons, tooltips, text fields,
// drop-downs and the dimming behind modal popups.
#include "focus_ring.h"
#include "quick_scene.h"

#include <gtest/gtest.h>
#include <QQmlProperty>

#include <algorithm>
#include <cstdlib>

namespace ludo {
namespace {

using testing::QuickScene;

// QQmlProperty also resolves dotted names such as "border.color", which QObject::property does
// not. A property that cannot be read gives an invalid colour, whose rgba() is opaque black.
QColor colorOf(QObject* object, const char* name) {
  return QQmlProperty::read(object, name).value<QColor>();
}

// Gives null when the property is missing or holds no object.
QObject* objectOf(QObject* object, const char* name) {
  return QQmlProperty::read(object, name).value<QObject*>();
}

// Setting visible shows the tip without any hovering. Its background and contentItem come from the
// style, so their colours also tell that the theme's style is the one loaded.
TEST(ControlsStyle, TooltipsShowOnTheThemesSurfaceInWhite) {
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    Item {
      property alias tip: tip
      Item { x: 100; y: 100; width: 40; height: 40
        ToolTip { id: tip; text: "Close"; visible: true } }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QObject* tip = scene.root()->property("tip").value<QObject*>();
  ASSERT_TRUE(tip);
  EXPECT_EQ(colorOf(objectOf(tip, "background"), "color").rgba(), 0xFF424876u);
  EXPECT_EQ(colorOf(objectOf(tip, "contentItem"), "color").rgba(), 0xFFFFFFFFu);
}

// Checks the field's resting look first and then its focused look on the same item, as the outline
// has to change by itself when the focus arrives.
TEST(ControlsStyle, TextFieldsAreFilledRoundedAndOutlinedInGoldWhileFocused) {
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    Column {
      TextField { objectName: "name"; width: 240; placeholderText: "Your player name" }
      TextField { objectName: "other"; width: 240 }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* name = scene.find("name");
  QObject* background = objectOf(name, "background");
  EXPECT_EQ(colorOf(background, "color").rgba(), 0xFF132039u);
  EXPECT_EQ(QQmlProperty::read(background, "radius").toDouble(), 12);
  EXPECT_EQ(QQmlProperty::read(name, "leftPadding").toDouble(), 16);
  EXPECT_EQ(colorOf(name, "placeholderTextColor").rgba(), 0xFF607D8Bu);

  const struct {
    bool focused;
    QRgb border;
    double width;
  } cases[] = {{false, 0xFF1A2D4A, 1}, {true, 0xFFFFB800, 2}};
  for (const auto& c : cases) {
    // The cases depend on their order: nothing has focus at first, and the Tab of the second case
    // moves it to the first field in the column.
    if (c.focused) scene.key(Qt::Key_Tab);
    EXPECT_EQ(name->hasActiveFocus(), c.focused);
    EXPECT_EQ(colorOf(background, "border.color").rgba(), c.border) << c.focused;
    EXPECT_EQ(QQmlProperty::read(background, "border.width").toDouble(), c.width) << c.focused;
  }
  // The keys are sent to the window and not to the field, so the text can only arrive through the
  // focus gained above.
  for (char c : {'A', 'd', 'a'}) QTest::keyClick(&scene.window(), c);
  EXPECT_EQ(name->property("text").toString(), "Ada");
}

TEST(ControlsStyle, DropDownsWorkFromTheKeyboard) {
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    ComboBox { objectName: "ruleset"; width: 240; model: ["Normal game", "Safe zones"] })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* combo = scene.root();
  EXPECT_EQ(colorOf(objectOf(combo, "background"), "color").rgba(), 0xFF132039u);
  scene.key(Qt::Key_Tab);
  ASSERT_TRUE(combo->hasActiveFocus());
  EXPECT_EQ(colorOf(objectOf(combo, "background"), "border.color").rgba(), 0xFFFFB800u);

  // With the list closed, Down changes the selection directly, from the first entry to the second.
  scene.key(Qt::Key_Down);
  EXPECT_EQ(combo->property("currentText").toString(), "Safe zones");
  scene.key(Qt::Key_Space);
  QObject* popup = objectOf(combo, "popup");
  EXPECT_TRUE(QQmlProperty::read(popup, "visible").toBool());
  // With the list open, Up only moves the highlight; Return then takes the highlighted entry and
  // closes the list.
  scene.key(Qt::Key_Up);
  scene.key(Qt::Key_Return);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !QQmlProperty::read(popup, "visible").toBool(); }, 10000));
  EXPECT_EQ(combo->property("currentText").toString(), "Normal game");
}

// The texts the rows of an open drop-down draw, top to bottom.
QStringList popupRowTexts(QQuickItem* combo) {
  auto* list = objectOf(objectOf(combo, "popup"), "contentItem");
  // The popup's contentItem is the list view, and that view's own contentItem is the parent of the
  // rows. The rows exist only once the list has been shown, so the popup must be open.
  auto* rows = list ? QQmlProperty::read(list, "contentItem").value<QQuickItem*>() : nullptr;
  if (!rows) return {};
  QList<QQuickItem*> entries = rows->childItems();
  // Child items come in stacking order, which need not be their order on screen, so they are
  // sorted by height.
  std::sort(entries.begin(), entries.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
  QStringList texts;
  for (QQuickItem* entry : entries) {
    // A child without a contentItem, such as a highlight, is not a row and is passed over.
    if (QObject* text = objectOf(entry, "contentItem")) texts << text->property("text").toString();
  }
  return texts;
}

// The three models hand their data to a row differently: a plain string, a JavaScript object with
// the text under textRole, and a ListModel role. A row that handled only one of them would come
// out blank for the others.
TEST(ControlsStyle, DropDownRowsShowTheirTextsForEveryKindOfModel) {
  const struct {
    const char* model;
    const char* textRole;
  } cases[] = {
      {R"(["Normal game", "Safe zones"])", ""},
      {R"([{ label: "Normal game", value: "varnesian" }, { label: "Safe zones", value: "classic" }])",
       "label"},
      {R"(ListModel { ListElement { label: "Normal game" } ListElement { label: "Safe zones" } })",
       "label"},
  };
  for (const auto& c : cases) {
    QuickScene scene(QByteArray("import QtQuick\nimport QtQuick.Controls\n"
                                "ComboBox { width: 240; textRole: \"") +
                     c.textRole + "\"; model: " + c.model + " }");
    ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
    QQuickItem* combo = scene.root();
    scene.click(combo);
    // The rows are read once the popup has fully opened, when the list has been filled and laid
    // out.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QQmlProperty::read(objectOf(combo, "popup"), "opened").toBool(); }));
    EXPECT_EQ(popupRowTexts(combo), (QStringList{"Normal game", "Safe zones"})) << c.model;
    EXPECT_EQ(combo->property("displayText").toString(), "Normal game") << c.model;
  }
}

// A page shrunk to fit a small window shrinks its drop-downs; their lists must match them.
TEST(ControlsStyle, ADropDownsListTakesTheScaleOfTheDropDown) {
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    Item {
      Item {
        scale: 0.5
        transformOrigin: Item.TopLeft
        ComboBox { objectName: "combo"; x: 40; y: 40; width: 400; model: ["Normal game", "Safe zones"] }
      }
    })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* combo = scene.find("combo");
  scene.click(combo);
  QObject* popup = objectOf(combo, "popup");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QQmlProperty::read(popup, "opened").toBool(); }));
  auto* list = QQmlProperty::read(popup, "contentItem").value<QQuickItem*>();
  // The list's parent is the popup's own item, which includes the padding and background, so this
  // is the outer frame to compare with the drop-down.
  auto* frame = list->parentItem();
  // The list lives in the window's overlay and does not inherit the page's scale, so both are
  // compared in scene coordinates. The drop-down is 400 wide at scale 0.5, so both should measure
  // 200 and start at x = 20.
  const QRectF shownCombo = combo->mapRectToScene(combo->boundingRect());
  const QRectF shownList = frame->mapRectToScene(frame->boundingRect());
  EXPECT_NEAR(shownList.width(), shownCombo.width(), 1);
  EXPECT_NEAR(shownList.left(), shownCombo.left(), 1);
  // The list has to open below the drop-down, with at most a pixel of overlap.
  EXPECT_GT(shownList.top(), shownCombo.bottom() - 1);
}

TEST(ControlsStyle, FlatButtonsAreGoldTextOnAClearFaceWithTheRingUnderTheKeyboard) {
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    Button { text: "Back to game menu"; flat: true })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* button = scene.root();
  EXPECT_EQ(colorOf(objectOf(button, "background"), "color").alpha(), 0);
  EXPECT_EQ(colorOf(objectOf(button, "contentItem"), "color").rgba(), 0xFFF2CB48u);
  // Checked before and after the Tab, so that a ring which is always drawn would fail here.
  EXPECT_FALSE(testing::goldRingShown(button));
  scene.key(Qt::Key_Tab);
  ASSERT_TRUE(button->hasActiveFocus());
  EXPECT_TRUE(testing::goldRingShown(button));
}

TEST(ControlsStyle, FilledButtonsInTheThemesGoldPressWithSpace) {
  QuickScene scene(R"(
    import QtQuick
    import QtQuick.Controls
    Button { text: "Let’s play"; property int presses: 0; onClicked: presses++ })");
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  QQuickItem* button = scene.root();
  QObject* background = objectOf(button, "background");
  EXPECT_EQ(colorOf(background, "color").rgba(), 0xFFF2CB48u);
  EXPECT_EQ(QQmlProperty::read(background, "radius").toDouble(), 12);
  EXPECT_EQ(colorOf(objectOf(button, "contentItem"), "color").rgba(), 0xFF000000u);
  scene.key(Qt::Key_Tab);
  // visualFocus is true only for focus that came from the keyboard, not for focus gained by a
  // click.
  EXPECT_TRUE(button->property("visualFocus").toBool());
  scene.key(Qt::Key_Space);
  EXPECT_EQ(button->property("presses").toInt(), 1);
}

// Three kinds of popup must dim the page alike, whether they come from the toolkit or from
// Ludo.Theme.
TEST(ControlsStyle, ModalPopupsAndTheToyDialogDimThePageInTheModalBarrier) {
  for (const char* popup :
       {"Popup { width: 40; height: 40 }", "Drawer { edge: Qt.BottomEdge; width: 200; height: 40 }",
        "ToyDialog { title: \"Rules\" }"}) {
    // The id and the modal flag are inserted after the opening brace. replace() acts on every "{"
    // it finds, so each popup's text may hold only one.
    QuickScene scene(QByteArray(R"(
      import QtQuick
      import QtQuick.Controls
      import Ludo.Theme
      Rectangle {
        color: "#303478"
        property var popup: thePopup
        )") + QByteArray(popup).replace("{", "{ id: thePopup; modal: true; ") +
                     "}");
    ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
    auto* opened = scene.root()->property("popup").value<QObject*>();
    QMetaObject::invokeMethod(opened, "open");
    // The dimming is at its full strength once the popup has finished opening.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QQmlProperty::read(opened, "opened").toBool(); }, 10000))
        << popup;
    const QColor corner = scene.grab().pixelColor(2, 2);
    // #303478 under black at 54 %.
    const QColor expected(22, 24, 55);
    // Black at 54 % leaves 46 % of the page's (48, 52, 120): 22.1, 23.9 and 55.2. Two steps either
    // way allow for rounding in the blend.
    EXPECT_LE(std::abs(corner.red() - expected.red()), 2) << popup << corner.name().toStdString();
    EXPECT_LE(std::abs(corner.green() - expected.green()), 2) << popup;
    EXPECT_LE(std::abs(corner.blue() - expected.blue()), 2) << popup;
  }
}

}  // namespace
}  // namespace ludo
