// The longest bank a saved match may hold offers one token thousands of moves: the move sheet
// builds only the lines in sight, and the keys and the mouse still reach every line.
#include "screen_scene.h"

#include "game_screen/game_texts.h"
#include "ludo_core/ludo_engine.h"

#include <gtest/gtest.h>
#include <QQmlProperty>

namespace ludo {
namespace {

using namespace std::chrono_literals;
using testing::ControllerHarness;
using testing::freshState;
using testing::ScreenScene;
using testing::withPosition;
using testing::yards;

// Twenty mixed dice and every token on the board: each token may chain them in many ways.
MatchState longBank() {
  TokenGrid tokens = yards();
  tokens[0] = {0, 1, 2, 3};
  return withPosition(freshState(Ruleset::varnesian, {false, false, false, false}), tokens, 0,
                      {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2}, false);
}

int builtLines(QQuickItem* list) {
  auto* content = QQmlProperty::read(list, "contentItem").value<QQuickItem*>();
  int built = 0;
  for (QQuickItem* child : content->childItems()) {
    if (child->objectName().startsWith(QStringLiteral("move-line-"))) ++built;
  }
  return built;
}

// The line is built, lies whole inside the list's view and shows its ring when it should.
::testing::AssertionResult shownWhole(ScreenScene& scene, QQuickItem* list, int index, bool ring) {
  QQuickItem* line = scene.find(QStringLiteral("move-line-%1").arg(index));
  if (!line) return ::testing::AssertionFailure() << "line " << index << " is not built";
  const QRectF rect = line->mapRectToItem(list, line->boundingRect());
  if (!list->boundingRect().contains(rect)) {
    return ::testing::AssertionFailure()
           << "line " << index << " spans " << rect.top() << " to " << rect.bottom()
           << " in a view " << list->height() << " high";
  }
  const bool ringShown = ScreenScene::findShown(line, QStringLiteral("choice-focus-mark"));
  if (ringShown != ring) return ::testing::AssertionFailure() << "ring shown: " << ringShown;
  return ::testing::AssertionSuccess();
}

class LongMoveSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.load(longBank());
    ASSERT_TRUE(scene.ok()) << scene.error().toStdString();
    ASSERT_TRUE(scene.pushGame(harness));
    ASSERT_TRUE(scene.waitFor([&] { return scene.state()->bankTapEnabled(); }));
    moves = movesOfToken(LudoEngine::legalMoves(*harness.controller().state()), 0);
    ASSERT_GT(moves.size(), 1000u);
  }

  // Waits until that move has been played: the token where it leads, its dice spent.
  bool played(std::size_t index) {
    const MatchState expected = LudoEngine::move(longBank(), moves[index]);
    return scene.waitFor([&] {
      harness.advance(50ms);
      const auto& now = *harness.controller().state();
      return now.tokens() == expected.tokens() && now.bank() == expected.bank();
    });
  }

  ControllerHarness harness;
  ScreenScene scene;
  std::vector<Move> moves;
};

TEST_F(LongMoveSheet, TheKeysWalkEveryLineWithItsRingInSight) {
  const int last = static_cast<int>(moves.size()) - 1;
  ASSERT_TRUE(scene.tabTo("board")) << "focus on " << scene.focusName();
  scene.key(Qt::Key_Space);
  ASSERT_TRUE(scene.waitFor([&] { return scene.focusName() == "token-line-0"; }));
  scene.key(Qt::Key_Return);
  ASSERT_TRUE(scene.waitFor([&] { return scene.focusName() == "move-line-0"; }));
  QQuickItem* list = scene.find("move-list");
  ASSERT_TRUE(list);
  EXPECT_EQ(QQmlProperty::read(list, "count").toInt(), static_cast<int>(moves.size()));
  EXPECT_TRUE(shownWhole(scene, list, 0, true));
  EXPECT_LT(builtLines(list), 60);

  // Down past the lines built at first, and back up to the first line, where Up stops.
  for (int line = 1; line <= 40; ++line) scene.key(Qt::Key_Down);
  EXPECT_EQ(scene.focusName(), "move-line-40");
  EXPECT_TRUE(shownWhole(scene, list, 40, true));
  EXPECT_FALSE(ScreenScene::findShown(scene.find("move-line-39"), "choice-focus-mark"));
  for (int line = 40; line >= -1; --line) scene.key(Qt::Key_Up);
  EXPECT_EQ(scene.focusName(), "move-line-0");
  EXPECT_TRUE(shownWhole(scene, list, 0, true));

  // Shift+Tab goes round to the last line, Tab back to the first, and Down stops at the last.
  scene.key(Qt::Key_Backtab);
  EXPECT_EQ(scene.focusName(), QStringLiteral("move-line-%1").arg(last).toStdString());
  EXPECT_TRUE(shownWhole(scene, list, last, true));
  scene.key(Qt::Key_Down);
  EXPECT_EQ(scene.focusName(), QStringLiteral("move-line-%1").arg(last).toStdString());
  scene.key(Qt::Key_Tab);
  EXPECT_EQ(scene.focusName(), "move-line-0");
  EXPECT_TRUE(shownWhole(scene, list, 0, true));
  EXPECT_LT(builtLines(list), 60);
  scene.shoot("game-long-move-sheet-keys");

  scene.key(Qt::Key_Backtab);
  scene.key(Qt::Key_Up);
  ASSERT_EQ(scene.focusName(), QStringLiteral("move-line-%1").arg(last - 1).toStdString());
  scene.key(Qt::Key_Return);
  EXPECT_TRUE(played(static_cast<std::size_t>(last - 1)))
      << "token 0 stands at " << harness.controller().state()->tokens()[0][0];
}

TEST_F(LongMoveSheet, TheMousePicksALineScrolledIntoSight) {
  scene.state()->tapToken(0);
  ASSERT_TRUE(scene.waitFor([&] { return scene.find("move-line-0") != nullptr; }));
  QQuickItem* list = scene.find("move-list");
  ASSERT_TRUE(list);
  // The sheet has settled when it has risen whole into the window.
  ASSERT_TRUE(scene.waitFor([&] {
    const QRectF rect = list->mapRectToScene(list->boundingRect());
    return rect.height() > 0 && rect.bottom() <= scene.window().height();
  }));

  // Drags scroll the lines far down; those scrolled past are let go.
  const QPointF middle = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
  const QPoint top = list->mapToScene(QPointF(list->width() / 2, 20)).toPoint();
  const QPoint bottom = list->mapToScene(QPointF(list->width() / 2, list->height() - 20)).toPoint();
  for (int drag = 0; drag < 4; ++drag) {
    QTest::mousePress(&scene.window(), Qt::LeftButton, Qt::NoModifier, bottom);
    for (int step = 1; step <= 20; ++step) {
      QTest::mouseMove(&scene.window(), bottom + (top - bottom) * step / 20, 10);
    }
    QTest::mouseRelease(&scene.window(), Qt::LeftButton, Qt::NoModifier, top, 200);
    ASSERT_TRUE(scene.waitFor([&] { return !QQmlProperty::read(list, "moving").toBool(); }));
  }
  ASSERT_TRUE(scene.waitFor([&] { return !scene.find("move-line-1"); }))
      << "scrolled to " << QQmlProperty::read(list, "contentY").toDouble();
  EXPECT_LT(builtLines(list), 60);

  // The line under the middle of the list.
  QQuickItem* content = QQmlProperty::read(list, "contentItem").value<QQuickItem*>();
  QQuickItem* target =
      content->childAt(content->mapFromScene(middle).x(), content->mapFromScene(middle).y());
  ASSERT_TRUE(target && target->objectName().startsWith("move-line-"));
  const int index = target->objectName().mid(QStringLiteral("move-line-").size()).toInt();
  ASSERT_GT(index, 20);
  scene.click(target);
  EXPECT_TRUE(played(static_cast<std::size_t>(index)))
      << "token 0 stands at " << harness.controller().state()->tokens()[0][0];
}

}  // namespace
}  // namespace ludo
