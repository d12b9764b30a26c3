/*
 * Checks the rules dialog on two levels: RulesDialogState alone for the paging, then the dialog
 * built from QML, driven by taps in a QuickScene. The second level keeps the task returned by
 * showRulesDialog, which becomes ready once that dialog has closed.
 */
#include "frame_wait.h"
#include "quick_scene.h"

#include "home_sheets/open_sheets.h"
#include "home_sheets/rules_dialog_state.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <QQmlProperty>

// Links in the statically built QML module that holds the dialog.
Q_IMPORT_QML_PLUGIN(Ludo_Home_SheetsPlugin)

namespace ludo {
namespace {

using testing::QuickScene;

TEST(RulesDialog, OpensOnTheFirstPageWithOnlyNextEnabled) {
  RulesDialogState rules;
  EXPECT_EQ(rules.title(), "GET HOME FIRST");
  EXPECT_EQ(rules.counter(), "1 / 5");
  EXPECT_FALSE(rules.canGoBack());
  EXPECT_TRUE(rules.canGoOn());
}

TEST(RulesDialog, LeafsThroughTheFivePagesWithoutWrapping) {
  RulesDialogState rules;
  const char* titles[] = {"GET HOME FIRST", "NORMAL GAME", "SAFE ZONES", "CAPTURES & RECORDS",
                          "FAIR PLAY"};
  // Starts at 1 because a new state is already on index 0; the first next() leads to "NORMAL GAME"
  // and "2 / 5".
  for (int page = 1; page < 5; ++page) {
    rules.next();
    EXPECT_EQ(rules.title(), titles[page]);
    EXPECT_EQ(rules.counter(), QString::number(page + 1) + " / 5");
  }
  EXPECT_FALSE(rules.canGoOn());
  EXPECT_TRUE(rules.canGoBack());
  rules.next();  // the last page stays the last
  EXPECT_EQ(rules.index(), 4);
  EXPECT_TRUE(rules.text().startsWith("Ads unlock looks"));

  // Four steps lead from index 4 to 0; the two extra ones have to leave it there.
  for (int i = 0; i < 6; ++i) rules.previous();
  EXPECT_EQ(rules.index(), 0);
  EXPECT_FALSE(rules.canGoBack());
}

// The dialog itself: chevrons disabled at the ends, and a new opening starts on the first page.
TEST(RulesDialog, ChevronsFollowThePageAndReopeningStartsOver) {
  QuickScene scene(R"(
    import QtQuick
    Item { Item { objectName: "page"; anchors.fill: parent } })",
                   {480, 640});
  ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
  // Holds the task of the current opening. The second open() replaces it, so the first dialog is
  // waited out before that.
  std::optional<QCoro::Task<>> shown;
  const auto open = [&]() -> QObject* {
    shown.emplace(showRulesDialog(scene.find("page")));
    QObject* dialog = nullptr;
    const bool opened = QTest::qWaitFor(
        [&] {
          // The dialog becomes a child of the page at some point after the call, hence the
          // polling. If two children carry the name, the later one is taken, and it counts only
          // once its `opened` property is true.
          for (QObject* child : scene.find("page")->children()) {
            if (child->objectName() == "rules-dialog") dialog = child;
          }
          return dialog && dialog->property("opened").toBool();
        },
        10000);
    // Its chevrons take taps where the laid-out dialog shows them.
    return opened && testing::waitForFrame(scene.window()) ? dialog : nullptr;
  };
  const auto item = [](QObject* dialog, const char* name) {
    return dialog->findChild<QQuickItem*>(QString::fromLatin1(name));
  };
  const auto text = [&](QObject* dialog, const char* name) {
    return QQmlProperty::read(item(dialog, name), "text").toString();
  };

  QObject* dialog = open();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(text(dialog, "rules-counter"), "1 / 5");
  EXPECT_FALSE(item(dialog, "rules-previous")->isEnabled());
  EXPECT_TRUE(item(dialog, "rules-next")->isEnabled());

  // Two taps lead from page 1 to 3, two more to 5, and two back to 3, so both directions are tried
  // through the buttons.
  scene.click(item(dialog, "rules-next"));
  scene.click(item(dialog, "rules-next"));
  EXPECT_EQ(text(dialog, "rules-title"), "SAFE ZONES");
  EXPECT_EQ(text(dialog, "rules-counter"), "3 / 5");
  scene.click(item(dialog, "rules-next"));
  scene.click(item(dialog, "rules-next"));
  EXPECT_EQ(text(dialog, "rules-counter"), "5 / 5");
  EXPECT_FALSE(item(dialog, "rules-next")->isEnabled());
  EXPECT_TRUE(item(dialog, "rules-previous")->isEnabled());
  scene.click(item(dialog, "rules-previous"));
  scene.click(item(dialog, "rules-previous"));
  EXPECT_EQ(text(dialog, "rules-counter"), "3 / 5");

  // Closed on page 3, so the first page seen after reopening cannot be left over from the last
  // position.
  scene.click(item(dialog, "toy-dialog-close"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown->isReady(); }, 10000));
  QObject* again = open();
  ASSERT_TRUE(again);
  // The old pointer is only compared, never followed, as its dialog may be destroyed by now.
  EXPECT_NE(again, dialog);
  EXPECT_EQ(text(again, "rules-title"), "GET HOME FIRST");
  EXPECT_EQ(text(again, "rules-counter"), "1 / 5");
  scene.click(item(again, "toy-dialog-close"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown->isReady(); }, 10000));
}

}  // namespace
}  // namespace ludo
